#pragma once

#include "game/bosses/Opponent.h"
#include "game/player/HitVolume.h"
#include "game/player/PlayerHealth.h"

namespace wb::HeroHitVolume {

// An opponent's skill effect touching something solid: the hero's health takes `damage`
// (negative, it is added) for each solid collider found, and the effect removes itself.
// Its removal waits for the end of the frame, so it hurts in one frame only.
inline void Frame(Component& volume, const Opponent::Hero& hero, float radius, LayerMask mask,
                  float damage) {
    if (volume.gameObject().destroyPending()) return;
    const std::size_t touched =
        SolidCollidersInSphere(volume, volume.transform().position(), radius, mask).size();
    if (touched == 0) return;
    for (std::size_t i = 0; i < touched; ++i) {
        if (hero.heroHealth) hero.heroHealth->TakeBlood(damage);
    }
    volume.engine().Destroy(volume.gameObject());
}

}  // namespace wb::HeroHitVolume
