/*
 * Turns animation events into the visible, audible and harmful parts of a sword slash. The three
 * start events share SlashStart and differ only in their sound; the three end events share
 * SlashEnd. The trail comes from the object tagged as the sword, found once in OnCreate, while the
 * hit object is set in the scene.
 */
#include "game/player/SwordTrail.h"

#include "game/core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/WeaponTrail.h"

namespace wb {

void SwordTrail::OnCreate() {
    if (GameObject* found = engine().FindWithTag(Tags::sword)) {
        sword = Ref<GameObject>(found);
        weaponTrail = Ref<WeaponTrail>(found->GetComponent<WeaponTrail>());
    }
}

// The trail and the hit object are switched separately, so a slash works with either one missing.
// Both stay on until an end event comes, so each start needs its end.
void SwordTrail::SlashStart(bool flag, const SoundRef& sound) {
    if (!flag) return;
    if (weaponTrail) weaponTrail->SetEmit(true);
    if (hitPoint) hitPoint->SetActive(true);
    PlayOnce(sound);
}

void SwordTrail::SlashEnd(bool flag) {
    if (!flag) return;
    if (weaponTrail) weaponTrail->SetEmit(false);
    if (hitPoint) hitPoint->SetActive(false);
}

// Only spawning the effect needs the point; the sound plays without it. The hit object and trail
// are left as they are, since the third slash has its own start and end events.
void SwordTrail::SlashThreeEffect(bool flag) {
    if (!flag) return;
    if (thirdSlashPoint) {
        engine().Instantiate(thirdSlashEffect, thirdSlashPoint->transform().position(),
                             thirdSlashPoint->transform().rotation());
    }
    PlayOnce(thirdSlashEffectSound);
}

void SwordTrail::PlayerDeadSound(bool flag) {
    if (flag) PlayOnce(deathSound);
}

// The AudioSource is looked up on this object at each call, and without one the sound is skipped.
void SwordTrail::PlayOnce(const SoundRef& sound) {
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(sound);
}

}  // namespace wb

using wb::SwordTrail;

WB_COMPONENT(SwordTrail) {
    // The strings given to Op are the names the events are bound by, so renaming a method must
    // leave its string alone.
    type.Field("hitPoint", &SwordTrail::hitPoint)
        .Field("thirdSlashEffect", &SwordTrail::thirdSlashEffect)
        .Field("thirdSlashPoint", &SwordTrail::thirdSlashPoint)
        .Field("slashOneSound", &SwordTrail::slashOneSound)
        .Field("slashTwoSound", &SwordTrail::slashTwoSound)
        .Field("thirdSlashEffectSound", &SwordTrail::thirdSlashEffectSound)
        .Field("slashThreeSound", &SwordTrail::slashThreeSound)
        .Field("deathSound", &SwordTrail::deathSound)
        .Op("SlashOneWeaponTrailStart", &SwordTrail::SlashOneWeaponTrailStart)
        .Op("SlashOneWeaponTrailEnd", &SwordTrail::SlashOneWeaponTrailEnd)
        .Op("SlashTwoWeaponTrailStart", &SwordTrail::SlashTwoWeaponTrailStart)
        .Op("SlashTwoWeaponTrailEnd", &SwordTrail::SlashTwoWeaponTrailEnd)
        .Op("SlashThreeWeaponTrailStart", &SwordTrail::SlashThreeWeaponTrailStart)
        .Op("SlashThreeWeaponTrailEnd", &SwordTrail::SlashThreeWeaponTrailEnd)
        .Op("SlashThreeEffect", &SwordTrail::SlashThreeEffect)
        .Op("PlayerDeadSound", &SwordTrail::PlayerDeadSound);
}
