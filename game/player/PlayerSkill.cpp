/*
 * Runs the hero's three skills: unlock values loaded at start decide which buttons show and,
 * together with each button's cooldown, which skills can be cast. A cast checks this guard, spawns
 * its effects and starts the cooldown. The first two skills also start a routine that brings the
 * main effects after a delay, while the third spawns them at once. The cooldowns are found in
 * OnCreate, and until then no cast gets through.
 */
#include "game/player/PlayerSkill.h"

#include <cmath>

#include "game/core/SaveKeys.h"
#include "game/player/SkillCD.h"
#include "platform/SavedGame.h"
#include "platform/audio/AudioSource.h"

namespace wb {

namespace {
Ref<SkillCD> CooldownOf(const Ref<GameObject>& button) {
    // A missing button gives an empty reference, which CanCast refuses.
    return Ref<SkillCD>(button ? button->GetComponent<SkillCD>() : nullptr);
}

// An unlock value as saved; a missing key is locked, and so is a value the game
// cannot use (text, say).
float LoadUnlock(const SavedGame& saved, const char* key) {
    // Preset to 0 so that a failed read comes back as locked.
    float unlocked = 0.0f;
    saved.ReadFloat(key, unlocked);
    return unlocked;
}

void ShowWhile(const Ref<GameObject>& button, float unlocked) {
    // Any value but 0 counts as unlocked, the same test CanCast makes.
    if (button) button->SetActive(unlocked != 0.0f);
}
}  // namespace

void PlayerSkill::OnCreate() {
    skillOneCooldown = CooldownOf(skillOneButton);
    skillTwoCooldown = CooldownOf(skillTwoButton);
    skillThreeCooldown = CooldownOf(skillThreeButton);
    // Stays hidden until the first OnFrame applies the loaded unlock.
    if (skillOneButton) skillOneButton->SetActive(false);
}

void PlayerSkill::OnStart() {
    const SavedGame& saved = engine().system<SavedGame>();
    // These replace the scene's values, so without a saved game all three skills start locked,
    // even if the scene sets them to 1.
    skill1 = LoadUnlock(saved, SaveKeys::Skill1);
    skill2 = LoadUnlock(saved, SaveKeys::Skill2);
    skill3 = LoadUnlock(saved, SaveKeys::Skill3);
}

void PlayerSkill::OnFrame() {
    // Applied each frame, so an unlock gained during play shows its button without a further call.
    ShowWhile(skillOneButton, skill1);
    ShowWhile(skillTwoButton, skill2);
    ShowWhile(skillThreeButton, skill3);
}

bool PlayerSkill::CanCast(float unlocked, const Ref<SkillCD>& cooldown) const {
    // The cooldown reference is tested before Ready() is called through it.
    return unlocked != 0.0f && cooldown && cooldown->Ready();
}

void PlayerSkill::SkillOne(bool flag) {
    // Past this guard the cooldown is known to exist, which the Click below relies on.
    if (!flag || !CanCast(skill1, skillOneCooldown)) return;
    SpawnAt(skillOneCastEffect, skillOneCastPoint);
    PlayOnce(skillOneCastSound);
    // The routine waits by itself, so the cooldown starts with the cast and not with the burst.
    StartRoutine(SkillOneBurst());
    skillOneCooldown->Click(true);
}

Routine PlayerSkill::SkillOneBurst() {
    // The points are read after this wait, so the burst appears where they stand then, not where
    // they stood at the cast.
    co_await Wait(kBurstDelay);
    PlayOnce(skillOneBurstSound);
    SpawnAtEach(skillOneEffect, skillOnePoints);
}

void PlayerSkill::SkillTwo(bool flag) {
    if (!flag || !CanCast(skill2, skillTwoCooldown)) return;
    SpawnAt(skillTwoCastEffect, skillTwoCastPoint);
    PlayOnce(skillTwoCastSound);
    StartRoutine(SkillTwoBurst());
    skillTwoCooldown->Click(true);
}

Routine PlayerSkill::SkillTwoBurst() {
    // Same delay as the first skill, but no burst sound follows.
    co_await Wait(kBurstDelay);
    SpawnAtEach(skillTwoEffect, skillTwoPoints);
}

void PlayerSkill::SkillThree(bool flag) {
    if (!flag || !CanCast(skill3, skillThreeCooldown)) return;
    SpawnAtEach(skillThreeEffect, skillThreePoints);
    skillThreeCooldown->Click(true);
}

void PlayerSkill::SkillOneSound(bool flag) {
    // Depends on its flag alone, not on the unlock or the cooldown.
    if (flag) PlayOnce(skillOneEventSound);
}

void PlayerSkill::SpawnAt(const TemplateRef& effect, const Ref<GameObject>& point) {
    // Empty points are skipped, so a gap in a list does not stop the remaining ones.
    if (point) {
        engine().Instantiate(effect, point->transform().position(), point->transform().rotation());
    }
}

void PlayerSkill::SpawnAtEach(const TemplateRef& effect,
                              const std::vector<Ref<GameObject>>& points) {
    for (const Ref<GameObject>& point : points) SpawnAt(effect, point);
}

void PlayerSkill::PlayOnce(const SoundRef& sound) {
    // Without an audio source the skill is silent, but its effects still appear.
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(sound);
}

}  // namespace wb

using wb::PlayerSkill;

WB_COMPONENT(PlayerSkill) {
    type.Field("skillOneCastEffect", &PlayerSkill::skillOneCastEffect)
        .Field("skillOneCastPoint", &PlayerSkill::skillOneCastPoint)
        .Field("skillOneEffect", &PlayerSkill::skillOneEffect)
        .Field("skillOnePoints", &PlayerSkill::skillOnePoints)
        .Field("skillOneCastSound", &PlayerSkill::skillOneCastSound)
        .Field("skillOneBurstSound", &PlayerSkill::skillOneBurstSound)
        .Field("skillOneEventSound", &PlayerSkill::skillOneEventSound)
        .Field("skillTwoCastEffect", &PlayerSkill::skillTwoCastEffect)
        .Field("skillTwoCastPoint", &PlayerSkill::skillTwoCastPoint)
        .Field("skillTwoEffect", &PlayerSkill::skillTwoEffect)
        .Field("skillTwoPoints", &PlayerSkill::skillTwoPoints)
        .Field("skillTwoCastSound", &PlayerSkill::skillTwoCastSound)
        .Field("skillThreeEffect", &PlayerSkill::skillThreeEffect)
        .Field("skillThreePoints", &PlayerSkill::skillThreePoints)
        .Field("skillOneButton", &PlayerSkill::skillOneButton)
        .Field("skillTwoButton", &PlayerSkill::skillTwoButton)
        .Field("skillThreeButton", &PlayerSkill::skillThreeButton)
        .Field("skill1", &PlayerSkill::skill1)
        .Field("skill2", &PlayerSkill::skill2)
        .Field("skill3", &PlayerSkill::skill3)
        .Op("SkillOne", &PlayerSkill::SkillOne)
        .Op("SkillTwo", &PlayerSkill::SkillTwo)
        .Op("SkillThree", &PlayerSkill::SkillThree)
        .Op("SkillOneSound", &PlayerSkill::SkillOneSound);
}
