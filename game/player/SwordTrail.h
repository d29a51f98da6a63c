#pragma once

#include "platform/Engine.h"

namespace wb {

class WeaponTrail;

// Answers the slash events of the hero's animations: between a slash's start and end
// events the sword's hit object is on (so the sword hurts) and its trail is drawn.
class SwordTrail final : public Component {
  public:
    Ref<GameObject> hitPoint;
    TemplateRef thirdSlashEffect;
    Ref<GameObject> thirdSlashPoint;
    SoundRef slashOneSound;
    SoundRef slashTwoSound;
    SoundRef thirdSlashEffectSound;
    SoundRef slashThreeSound;
    SoundRef deathSound;

    void OnCreate() override;

    // Animation events; each acts only when its flag is true.
    void SlashOneWeaponTrailStart(bool flag) { SlashStart(flag, slashOneSound); }
    void SlashOneWeaponTrailEnd(bool flag) { SlashEnd(flag); }
    void SlashTwoWeaponTrailStart(bool flag) { SlashStart(flag, slashTwoSound); }
    void SlashTwoWeaponTrailEnd(bool flag) { SlashEnd(flag); }
    void SlashThreeWeaponTrailStart(bool flag) { SlashStart(flag, slashThreeSound); }
    void SlashThreeWeaponTrailEnd(bool flag) { SlashEnd(flag); }
    void SlashThreeEffect(bool flag);
    void PlayerDeadSound(bool flag);

  private:
    void SlashStart(bool flag, const SoundRef& sound);
    void SlashEnd(bool flag);
    void PlayOnce(const SoundRef& sound);

    Ref<WeaponTrail> weaponTrail;
    Ref<GameObject> sword;
};

}  // namespace wb
