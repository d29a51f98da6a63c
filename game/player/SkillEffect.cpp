/*
 * Checks the sphere around a flying effect each frame and, at the first contact, swaps the effect
 * for its impact at the same place and rotation.
 */
#include "game/player/SkillEffect.h"

#include "game/player/HitVolume.h"

namespace wb {

void SkillEffect::OnFrame() {
    const LayerMask everythingElse{~hitLayers.bits};
    if (!SolidCollidersInSphere(*this, transform().position(), hitRadius, everythingElse).empty()) {
        hasHit = true;
    }
    // hasHit stays true once set, so without the destroyPending test a further frame before
    // removal would leave a second impact effect.
    if (!hasHit || gameObject().destroyPending()) return;
    engine().Destroy(gameObject());
    engine().Instantiate(impactEffect, transform().position(), transform().rotation());
}

}  // namespace wb

using wb::SkillEffect;

WB_COMPONENT(SkillEffect) {
    type.Field("hitLayers", &SkillEffect::hitLayers)
        .Field("impactEffect", &SkillEffect::impactEffect)
        .Field("hitRadius", &SkillEffect::hitRadius);
}
