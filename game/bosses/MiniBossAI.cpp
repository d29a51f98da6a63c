/*
 * Each frame measures the distance to the hero found in OnCreate, turns towards it and writes one
 * animation choice; the skills themselves are started elsewhere.
 */
#include "game/bosses/MiniBossAI.h"

#include "game/bosses/BossHealth.h"
#include "platform/animation/Animator.h"

namespace wb {

void MiniBossAI::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
    hero = Opponent::FindHero(engine());
    bossHealthComponent = Ref<BossHealth>(GetComponent<BossHealth>());
}

void MiniBossAI::OnFrame() {
    const std::optional<float> distance = Opponent::DistanceTo(*this, hero);
    // Returning here leaves the animator's flags as they were last written.
    if (!distance || *distance >= Opponent::kEngageRange) return;
    Opponent::FaceHero(*this, hero, bossHealthComponent);
    // Checked before WriteBand, which would otherwise keep choosing attacks against a dead hero.
    if (Opponent::HeroDead(hero)) {
        Opponent::StopAll(animController);
        return;
    }
    Opponent::WriteBand(animController, *distance, kRingReach);
}

}  // namespace wb

using wb::MiniBossAI;

WB_COMPONENT(MiniBossAI) {}
