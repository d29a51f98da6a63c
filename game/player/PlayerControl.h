#pragma once

#include "platform/Engine.h"

namespace wb {

class Animator;
class Joystick;

// Turns the joystick and the four buttons into the hero's heading and animation
// parameters. It never moves the hero: travel comes from the run animation. Each slash
// turns him toward the nearest living foe in front of him (soft aim), and a slash carries
// him forward only while the stick asks for it.
class PlayerControl final : public Component {
  public:
    // OnCreate finds the widgets by these full paths, so moving or renaming one in the scene
    // leaves its button without a handler.
    static constexpr const char* kAttackButton =
        "UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton";
    static constexpr const char* kSkillOneButton = "UI Root/Camera/Anchor-BottomRight/Panel/Skill1";
    static constexpr const char* kSkillTwoButton = "UI Root/Camera/Anchor-BottomRight/Panel/Skill2";
    static constexpr const char* kSkillThreeButton =
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill3";

    // Soft aim: a slash turns the hero toward the nearest living foe within this reach and
    // this angle either side of his facing.
    static constexpr float kAimReach = 3.0f;
    static constexpr float kAimHalfAngleDegrees = 60.0f;

    SoundRef footstepSoundOne;
    SoundRef footstepSoundTwo;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void OnAttackButtonPress(GameObject& button, bool pressed);
    void OnSkillOneButtonPress(GameObject&, bool pressed) { SkillPress("Skill1", pressed); }
    void OnSkillTwoButtonPress(GameObject&, bool pressed) { SkillPress("Skill2", pressed); }
    void OnSkillThreeButtonPress(GameObject&, bool pressed) { SkillPress("Skill3", pressed); }
    void On_JoystickMove(Vec2 deflection);
    void On_JoystickMoveEnd();

    // Animation events of the run.
    void FootStepOne(bool flag);
    void FootStepTwo(bool flag);

  private:
    using Handler = void (PlayerControl::*)(GameObject&, bool);
    void SetPressHandler(const char* path, Handler handler);
    void SkillPress(const char* parameter, bool pressed);
    void Unsubscribe();
    void SetParameter(const char* name, bool value);
    int PlayingSlash() const;
    void AimAtNearestFoe();

    Ref<GameObject> ownTransform;
    Ref<Animator> animController;
    Ref<Joystick> joystick;
    bool stickHeld = false;
    int lastSlash = 0;
};

}  // namespace wb
