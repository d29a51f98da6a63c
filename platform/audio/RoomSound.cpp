/*
 * Passes the room's send and tail to the sound system each frame, and on disabling closes the send
 * if that system still exists.
 */
#include "platform/audio/RoomSound.h"

#include "platform/audio/AudioSystem.h"

namespace wb {

void RoomSound::OnFrame() {
    engine().system<AudioSystem>().SetReverb(send, seconds);
}

void RoomSound::OnDisable() {
    if (AudioSystem* audio = engine().findSystem<AudioSystem>()) audio->SetReverb(0.0f, seconds);
}

}  // namespace wb

using wb::RoomSound;

WB_COMPONENT(RoomSound) {
    type.Field("send", &RoomSound::send).Field("seconds", &RoomSound::seconds);
}
