#include "game/bosses/BossAI.h"

#include "game/bosses/BossHealth.h"
#include "platform/animation/Animator.h"

namespace wb {

void BossAI::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
    hero = Opponent::FindHero(engine());
    bossHealthComponent = Ref<BossHealth>(GetComponent<BossHealth>());
}

void BossAI::OnFrame() {
    const std::optional<float> distance = Opponent::DistanceTo(*this, hero);
    if (!distance || *distance >= Opponent::kEngageRange) return;
    Opponent::FaceHero(*this, hero, bossHealthComponent);
    HoldForDescription(*distance);
    if (Opponent::HeroDead(hero)) {
        Opponent::StopAll(animController);
        return;
    }
    Opponent::WriteBand(animController, *distance, kRingReach);
}

void BossAI::HoldForDescription(float distance) {
    if (descClosed) {
        // Once, when the panel has just been closed: afterwards a pause or the attribute
        // panel opened during the fight must be able to hold the game still.
        if (!timeRestored) engine().time().SetTimeScale(1.0f);
        timeRestored = true;
        return;
    }
    if (distance < kDescriptionRange && descPanel) {
        engine().time().SetTimeScale(0.0f);
        descPanel->SetActive(true);
    }
}

}  // namespace wb

using wb::BossAI;

WB_COMPONENT(BossAI) {
    type.Field("descPanel", &BossAI::descPanel).Field("descClosed", &BossAI::descClosed);
}
