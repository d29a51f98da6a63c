/*
 * Turns the hero's entry into the exit's trigger into a save and a level change. OnTriggerEnter
 * filters out other objects and a dead hero, then schedules Nxt; Nxt checks again, takes the two
 * power bonuses off the live hero, writes the snapshot and sends the loading screen on. Nxt's
 * refusals come before its first change, so a refused exit leaves both hero and save as they were.
 */
#include "game/core/NextSceneControl.h"

#include "game/core/SaveKeys.h"
#include "game/core/SceneFlow.h"
#include "game/core/Tags.h"
#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/PowerNum.h"
#include "game/inventory/Stones.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/services/ADManager.h"
#include "platform/SavedGame.h"
#include "platform/world/Collider.h"

namespace wb {

// A missing health reference counts as alive here; PartnersPresent then refuses the exit and
// reports it.
bool NextSceneControl::HeroAlive() const {
    return !heroHealth || heroHealth->realHealth > 0.0f;
}

void NextSceneControl::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    // A hero who died on the threshold must not be saved: a save at 0 health would make
    // every later Continue start dead.
    if (!HeroAlive()) return;
    if (adManager) adManager->showFullScreenAd();
    // The hero can still die during this delay, which is why Nxt checks his health a second time.
    Invoke("Nxt", kDelaySeconds);
}

bool NextSceneControl::PartnersPresent() {
    // Covers the references that WriteSnapshot follows without checks of its own. The ad manager
    // is left out, since an exit works without one.
    const bool present = heroHealth && heroPower && heroSkills && coinCounter && keyCounter &&
                         stoneCounter && bloodCounter && powerCounter;
    if (!present) {
        engine().console().Error(engine().scenes().currentName() + ": exit \"" +
                                 gameObject().name() +
                                 "\": a saved value's owner is missing; nothing is saved");
    }
    return present;
}

void NextSceneControl::Nxt() {
    // Two entries, or two of the hero's colliders, call this twice: taking the bonuses
    // off twice would save a weaker hero.
    if (left || !HeroAlive() || !PartnersPresent()) return;
    // Tested before left is set, so a bad name does not use up the exit.
    if (!SceneFlow::IsLevel(engine(), nextScene)) {
        engine().console().Error(engine().scenes().currentName() + ": exit \"" +
                                 gameObject().name() + "\": nextScene \"" + nextScene +
                                 "\" is not a level; nothing is saved");
        return;
    }
    // Set before the subtraction, so a second pending call stops at the guard above.
    left = true;
    // The float serves as a flag: exactly 1 means the bonus is taken off both power figures. The
    // flag itself stays 1 and is saved so, next to a power without the bonus.
    if (heroPower->fireBlend == 1.0f) {
        heroPower->playerPower -= PlayerPower::kFireBlendBonus;
        heroPower->realPower -= PlayerPower::kFireBlendBonus;
    }
    if (heroPower->redCore == 1.0f) {
        heroPower->playerPower -= PlayerPower::kRedCoreBonus;
        heroPower->realPower -= PlayerPower::kRedCoreBonus;
    }
    WriteSnapshot();
    SceneFlow::LoadLevel(engine(), nextScene);
}

// Keeps the order of SaveKeys::kSnapshotOrder, so a key added to one belongs in the other too.
void NextSceneControl::WriteSnapshot() {
    PreferenceStore& saved = engine().system<SavedGame>().secure();
    // The level being entered, not the one being left.
    saved.SetString(SaveKeys::NowScene, nextScene);
    saved.SetFloat(SaveKeys::PlayerHealth, heroHealth->playerHealth);
    saved.SetFloat(SaveKeys::RealHealth, heroHealth->realHealth);
    saved.SetFloat(SaveKeys::BloodPercent, heroHealth->bloodPercent);
    saved.SetFloat(SaveKeys::PlayerPower, heroPower->playerPower);
    saved.SetFloat(SaveKeys::RealPower, heroPower->realPower);
    saved.SetFloat(SaveKeys::PowerPercent, heroPower->powerPercent);
    saved.SetFloat(SaveKeys::ReplySpeed, heroPower->replySpeed);
    saved.SetFloat(SaveKeys::FireBlend, heroPower->fireBlend);
    saved.SetFloat(SaveKeys::RedCore, heroPower->redCore);
    saved.SetFloat(SaveKeys::Skill1, heroSkills->skill1);
    saved.SetFloat(SaveKeys::Skill2, heroSkills->skill2);
    saved.SetFloat(SaveKeys::Skill3, heroSkills->skill3);
    saved.SetInt(SaveKeys::Coins, coinCounter->coins);
    saved.SetInt(SaveKeys::Key, keyCounter->keys);
    saved.SetInt(SaveKeys::Stones, stoneCounter->stones);
    saved.SetInt(SaveKeys::BloodNum, bloodCounter->bloodNum);
    saved.SetInt(SaveKeys::PowerNum, powerCounter->powerNum);
}

}  // namespace wb

using wb::NextSceneControl;

WB_COMPONENT(NextSceneControl) {
    type.Field("nextScene", &NextSceneControl::nextScene)
        .Field("heroHealth", &NextSceneControl::heroHealth)
        .Field("heroPower", &NextSceneControl::heroPower)
        .Field("heroSkills", &NextSceneControl::heroSkills)
        .Field("coinCounter", &NextSceneControl::coinCounter)
        .Field("keyCounter", &NextSceneControl::keyCounter)
        .Field("stoneCounter", &NextSceneControl::stoneCounter)
        .Field("bloodCounter", &NextSceneControl::bloodCounter)
        .Field("powerCounter", &NextSceneControl::powerCounter)
        .Field("adManager", &NextSceneControl::adManager)
        .Op("Nxt", &NextSceneControl::Nxt);
}
