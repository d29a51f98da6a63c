/*
 * Connects input to the hero's animator: button presses and joystick movement arrive through
 * handlers registered in OnCreate and OnEnable and end as boolean animator parameters, plus a
 * rotation for the joystick. The joystick subscription lasts from enable to disable, while the
 * button handlers stay registered and check a reference to this component before each call. The
 * footstep methods only play sounds.
 */
#include "game/player/PlayerControl.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiEventListener.h"

namespace wb {

namespace {
// The camera looks at the level turned this far about the vertical axis.
constexpr float kCameraTurnDegrees = 45.0f;
}  // namespace

void PlayerControl::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
    // Found while all four buttons still show: the skills hide the locked ones later.
    SetPressHandler(kAttackButton, &PlayerControl::OnAttackButtonPress);
    SetPressHandler(kSkillOneButton, &PlayerControl::OnSkillOneButtonPress);
    SetPressHandler(kSkillTwoButton, &PlayerControl::OnSkillTwoButtonPress);
    SetPressHandler(kSkillThreeButton, &PlayerControl::OnSkillThreeButtonPress);
    ownTransform = Ref<GameObject>(gameObject());
}

void PlayerControl::SetPressHandler(const char* path, Handler handler) {
    // A scene without this button simply lacks that input.
    GameObject* button = engine().Find(path);
    if (!button) return;
    Ref<PlayerControl> self(this);
    // Captures a checked reference instead of `this`, because the button may outlive the hero; a
    // press then does nothing.
    UiEventListener::Get(*button).onPress = [self, handler](GameObject& widget, bool pressed) {
        if (self) (self.get()->*handler)(widget, pressed);
    };
}

void PlayerControl::OnEnable() {
    // Looked up again at each enable; the component itself is the key by which Unsubscribe later
    // removes the handlers.
    joystick = Ref<Joystick>(engine().FindComponentOfType<Joystick>());
    if (!joystick) return;
    Ref<PlayerControl> self(this);
    joystick->Subscribe(
        *this,
        [self](Vec2 deflection) {
            if (self) self->On_JoystickMove(deflection);
        },
        [self] {
            if (self) self->On_JoystickMoveEnd();
        });
}

void PlayerControl::OnDisable() {
    Unsubscribe();
}

void PlayerControl::OnDestroy() {
    // Repeated here so that the removal does not depend on OnDisable having run first.
    Unsubscribe();
}

void PlayerControl::Unsubscribe() {
    if (joystick) joystick->Unsubscribe(*this);
}

void PlayerControl::SetParameter(const char* name, bool value) {
    if (animController) animController->SetBool(name, value);
}

void PlayerControl::OnAttackButtonPress(GameObject&, bool pressed) {
    SetParameter("Attack", pressed);
}

void PlayerControl::SkillPress(const char* parameter, bool pressed) {
    SetParameter(parameter, pressed);
    // A skill always cancels a held attack; releasing the skill does not bring it back.
    if (pressed) SetParameter("Attack", false);
}

void PlayerControl::On_JoystickMove(Vec2 deflection) {
    // With x as the first argument the angle runs from stick up toward stick right: (0, 1) gives 0
    // degrees and (1, 0) gives 90, which becomes a heading of 45 once the camera's turn is taken
    // off.
    const float heading = glm::degrees(std::atan2(deflection.x, deflection.y));
    if (ownTransform) {
        ownTransform->transform().SetRotation(
            EulerDegrees({0.0f, heading - kCameraTurnDegrees, 0.0f}));
    }
    SetParameter("Run", true);
}

void PlayerControl::On_JoystickMoveEnd() {
    SetParameter("Run", false);
}

void PlayerControl::FootStepOne(bool flag) {
    if (!flag) return;
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(footstepSoundOne);
}

void PlayerControl::FootStepTwo(bool flag) {
    if (!flag) return;
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(footstepSoundTwo);
}

}  // namespace wb

using wb::PlayerControl;

WB_COMPONENT(PlayerControl) {
    type.LooksUp(PlayerControl::kAttackButton)
        .LooksUp(PlayerControl::kSkillOneButton)
        .LooksUp(PlayerControl::kSkillTwoButton)
        .LooksUp(PlayerControl::kSkillThreeButton)
        .Field("footstepSoundOne", &PlayerControl::footstepSoundOne)
        .Field("footstepSoundTwo", &PlayerControl::footstepSoundTwo)
        .Op("FootStepOne", &PlayerControl::FootStepOne)
        .Op("FootStepTwo", &PlayerControl::FootStepTwo);
}
