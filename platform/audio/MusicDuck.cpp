#include "platform/audio/MusicDuck.h"

#include "platform/audio/AudioSystem.h"

namespace wb {

void MusicDuck::OnEnable() {
    // The sound system lets go once the page is closed or gone.
    engine().system<AudioSystem>().DuckMusicWhile(*this);
}

}  // namespace wb

using wb::MusicDuck;

WB_COMPONENT(MusicDuck) {}
