#pragma once

#include <vector>

#include "platform/Engine.h"

namespace wb {

class SkillCD;

// The hero's three skills. The cast animations call the cast events, which spawn each
// skill's effects (the delayed burst of the first two 1.5 s later) and start its
// button's cooldown, which charges the power. A locked skill's button is hidden.
class PlayerSkill final : public Component {
  public:
    static constexpr double kBurstDelay = 1.5;

    TemplateRef skillOneCastEffect;
    Ref<GameObject> skillOneCastPoint;
    TemplateRef skillOneEffect;
    std::vector<Ref<GameObject>> skillOnePoints;
    SoundRef skillOneCastSound;
    SoundRef skillOneBurstSound;
    SoundRef skillOneEventSound;

    TemplateRef skillTwoCastEffect;
    Ref<GameObject> skillTwoCastPoint;
    TemplateRef skillTwoEffect;
    std::vector<Ref<GameObject>> skillTwoPoints;
    SoundRef skillTwoCastSound;

    TemplateRef skillThreeEffect;
    std::vector<Ref<GameObject>> skillThreePoints;

    Ref<GameObject> skillOneButton;
    Ref<GameObject> skillTwoButton;
    Ref<GameObject> skillThreeButton;

    // Unlock values: 0 = locked, anything else unlocked. Kept in the saved game.
    float skill1 = 0.0f;
    float skill2 = 0.0f;
    float skill3 = 0.0f;

    // Cast events; each acts only when its flag is true, and a skill that is locked,
    // cooling down or too dear for the hero's power does not go off.
    void SkillOne(bool flag);
    void SkillTwo(bool flag);
    void SkillThree(bool flag);
    void SkillOneSound(bool flag);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    bool CanCast(float unlocked, const Ref<SkillCD>& cooldown) const;
    void SpawnAt(const TemplateRef& effect, const Ref<GameObject>& point);
    void SpawnAtEach(const TemplateRef& effect, const std::vector<Ref<GameObject>>& points);
    void PlayOnce(const SoundRef& sound);
    Routine SkillOneBurst();
    Routine SkillTwoBurst();

    Ref<SkillCD> skillOneCooldown;
    Ref<SkillCD> skillTwoCooldown;
    Ref<SkillCD> skillThreeCooldown;
};

}  // namespace wb
