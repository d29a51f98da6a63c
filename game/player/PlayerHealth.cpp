/*
 * Keeps the hero's health and turns it into the hurt flash, the death sequence and the victory.
 * Callers only add signed amounts through TakeBlood; OnFrame then applies the limits, refreshes
 * the displayed ratio, fades the flash and watches the boss found at creation. Death and victory
 * each set an animator flag that a follow-up method clears once the matching state plays. The
 * order inside OnFrame matters, since each follow-up runs after the step that raises its flag.
 */
#include "game/player/PlayerHealth.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/BossHealth.h"
#include "game/core/SaveKeys.h"
#include "game/core/Tags.h"
#include "game/services/ADManager.h"
#include "platform/SavedGame.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Panel.h"

namespace wb {

namespace {
constexpr float kHealthCeiling = 100.0f;

}  // namespace

void PlayerHealth::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
    if (hurtFlash) {
        hurtPanel = Ref<Panel>(hurtFlash->GetComponent<Panel>());
        if (hurtPanel) hurtPanel->alpha = 0.0f;
    }
    // With both in the scene the mini-boss is the one watched.
    for (const char* tag : {Tags::boss, Tags::miniBoss}) {
        if (GameObject* opponent = engine().FindWithTag(tag)) {
            bossTransform = Ref<GameObject>(opponent);
            bossHealthComponent = Ref<BossHealth>(opponent->GetComponent<BossHealth>());
        }
    }
}

void PlayerHealth::OnStart() {
    // Full health is a divisor: a saved value that is not above 0 keeps the scene's, so a
    // broken save cannot print "x/0" or fill a bar with infinity. Saves are made with the
    // hero alive, so a saved health at or below 0 is never his and keeps the scene's too.
    const SavedGame& saved = engine().system<SavedGame>();
    saved.ReadFloat(SaveKeys::PlayerHealth, playerHealth, SavedRange::Positive());
    saved.ReadFloat(SaveKeys::RealHealth, realHealth, SavedRange::Positive());
    // Needs no range check: the next OnFrame recomputes the ratio from the two values above.
    saved.ReadFloat(SaveKeys::BloodPercent, bloodPercent);
    // Requested at the start, long before PlayerDying or VictoryEnd asks to show it.
    if (adManager) adManager->requestFullScreenAd();
}

void PlayerHealth::TakeBlood(float amount) {
    realHealth += amount;
    // With the default strength 1 and scale 2 the flash starts at alpha 0.5. OnFrame takes off 1
    // per second, so it is gone after half a second.
    if (amount < 0.0f && hurtPanel) hurtPanel->alpha = flashStrength / flashScale;
    const double now = engine().time().time();
    // A muted hit does not restart the wait: after a cry at 10.0 s, a hit at 10.2 is silent and
    // one at 10.4 is heard.
    if (amount < 0.0f && !isDead && hurtSound && now - lastHurtSound_ >= kHurtSoundSeconds) {
        lastHurtSound_ = now;
        if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(hurtSound);
    }
}

float PlayerHealth::WholeHealth() const {
    return std::clamp(std::trunc(realHealth), 0.0f, kHealthCeiling);
}

void PlayerHealth::OnFrame() {
    if (realHealth <= 0.0f) {
        realHealth = 0.0f;
        // Health stays at 0 on later frames, so isDead is what keeps the panels and the ad from
        // being triggered again.
        if (!isDead) PlayerDying();
    }
    if (dyingStarted) PlayerDead();
    if (realHealth >= kHealthCeiling) realHealth = kHealthCeiling;
    // Uses the whole number, so the bar agrees with the printed health: 57.9 of 100 gives 0.57.
    bloodPercent = WholeHealth() / playerHealth;
    if (hurtPanel && hurtPanel->alpha > 0.0f) {
        hurtPanel->alpha = std::max(0.0f, hurtPanel->alpha - engine().time().deltaTime());
    }
    // Zero health on the watched opponent is not enough: an object tagged as boss must also be
    // found, so beating a mini-boss in a scene without one is no victory.
    if (bossHealthComponent && engine().FindWithTag(Tags::boss) &&
        bossHealthComponent->bossHealth <= 0.0f) {
        Victory();
    }
    if (victoryStarted) VictoryEnd();
}

void PlayerHealth::PlayerDying() {
    dyingStarted = true;
    isDead = true;
    if (animController) animController->SetBool("Dead", true);
    if (defeatShow) defeatShow->SetActive(true);
    if (gameEndShow) gameEndShow->SetActive(true);
    if (gameEndHide) gameEndHide->SetActive(false);
    if (animController) animController->SetBool("Attack", false);
    if (adManager) adManager->showFullScreenAd();
}

void PlayerHealth::PlayerDead() {
    // Runs every frame after death. The flag stays up until the dying state is playing, then drops
    // so that it cannot start the state again.
    if (animController && animController->IsPlaying("Base Layer.Dying")) {
        animController->SetBool("Dead", false);
    }
}

void PlayerHealth::Victory() {
    if (animController) animController->SetBool("Victory", true);
    victoryStarted = true;
}

void PlayerHealth::VictoryEnd() {
    if (!animController || !animController->IsPlaying("Base Layer.Victory")) return;
    // This point is reached on every frame the victory state plays, so the flag limits the ad to
    // one.
    if (!victoryAdShown) {
        victoryAdShown = true;
        if (adManager) adManager->showFullScreenAd();
    }
    // Victory may raise the flag again each frame while the boss is at 0; clearing it afterwards
    // leaves it down while the state plays.
    animController->SetBool("Victory", false);
}

}  // namespace wb

using wb::PlayerHealth;

WB_COMPONENT(PlayerHealth) {
    // The two fields marked Positive are divisors, in OnFrame and TakeBlood.
    type.Field("playerHealth", &PlayerHealth::playerHealth)
        .Positive()
        .Field("realHealth", &PlayerHealth::realHealth)
        .Field("bloodPercent", &PlayerHealth::bloodPercent)
        .Field("hurtFlash", &PlayerHealth::hurtFlash)
        .Field("flashStrength", &PlayerHealth::flashStrength)
        .Field("flashScale", &PlayerHealth::flashScale)
        .Positive()
        .Field("defeatShow", &PlayerHealth::defeatShow)
        .Field("gameEndShow", &PlayerHealth::gameEndShow)
        .Field("gameEndHide", &PlayerHealth::gameEndHide)
        .Field("adManager", &PlayerHealth::adManager)
        .Field("hurtSound", &PlayerHealth::hurtSound);
}
