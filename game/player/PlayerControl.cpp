/*
 * Turns the joystick and four on-screen buttons into animator parameters and the hero's heading.
 * OnCreate hooks the buttons, while the joystick is subscribed to on enable and released on
 * disable or destruction. The handlers only set parameters; OnFrame then reads back which slash
 * the animator is playing, aims the hero as a slash begins and decides whether the animation may
 * move him. `stickHeld` joins the two sides: the joystick handlers write it and OnFrame reads it.
 */
#include "game/player/PlayerControl.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiEventListener.h"
#include "platform/world/Collider.h"
#include "platform/world/PhysicsSystem.h"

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
    GameObject* button = engine().Find(path);
    // A button that is not found is skipped, and the others still work.
    if (!button) return;
    // The listener belongs to the button, which may outlive the hero, so the callback holds a Ref
    // and tests it.
    Ref<PlayerControl> self(this);
    UiEventListener::Get(*button).onPress = [self, handler](GameObject& widget, bool pressed) {
        if (self) (self.get()->*handler)(widget, pressed);
    };
}

void PlayerControl::OnEnable() {
    // Looked up again on every enable, so a joystick that has been replaced since is picked up.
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

void PlayerControl::OnFrame() {
    if (!animController) return;
    const int slash = PlayingSlash();
    // Aims once per slash, not in every frame of it: going from slash 1 to slash 2 aims again,
    // while staying in slash 2 does not.
    if (slash != 0 && slash != lastSlash) AimAtNearestFoe();
    lastSlash = slash;
    // A slash's own step would carry the hero into the foe he is striking.
    animController->applyRootMotion = slash == 0 || stickHeld;
}

// Gives 1 to 3 for the slash playing, or 0 for none. The caller must have checked
// `animController`, which is used here without a test.
int PlayerControl::PlayingSlash() const {
    static constexpr const char* kSlashes[] = {"Base Layer.Slash1", "Base Layer.Slash2",
                                               "Base Layer.Slash3"};
    for (int i = 0; i < 3; ++i) {
        if (animController->IsPlaying(kSlashes[i])) return i + 1;
    }
    return 0;
}

void PlayerControl::AimAtNearestFoe() {
    if (!ownTransform) return;
    Transform& self = ownTransform->transform();
    const Vec3 at = self.position();
    Vec3 facing = self.forward();
    facing.y = 0.0f;
    // A hero facing straight up or down has no level direction, and normalising a vector of almost
    // no length would give a meaningless one.
    if (glm::length(facing) < 1e-4f) return;
    facing = glm::normalize(facing);
    // The cone is tested by cosine, which shrinks as the angle grows: a half angle of 60 degrees
    // would demand a dot product of at least 0.5.
    const float minCos = std::cos(glm::radians(kAimHalfAngleDegrees));
    PhysicsSystem& physics = engine().system<PhysicsSystem>();
    // A fallen foe's body collider is switched off, so only the living are found.
    const std::vector<OverlapResult> found =
        physics.OverlapSphere(at, kAimReach, physics.Layers({"Enemy", "Boss"}));
    std::optional<Vec3> nearest;
    // Starting at the full reach also drops a foe whose collider touches the sphere but whose own
    // position lies farther away.
    float nearestDistance = kAimReach;
    for (const OverlapResult& hit : found) {
        if (hit.isTrigger) continue;
        Vec3 toFoe = hit.collider->gameObject().transform().position() - at;
        toFoe.y = 0.0f;
        const float distance = glm::length(toFoe);
        // A foe at almost the same spot gives no direction to turn to, and this test also keeps
        // the division below away from zero.
        if (distance < 1e-3f || distance > nearestDistance) continue;
        if (glm::dot(toFoe / distance, facing) < minCos) continue;
        nearestDistance = distance;
        // The height difference was removed, so the point lies level with the hero and he turns
        // without tilting.
        nearest = at + toFoe;
    }
    if (nearest) self.LookAt(*nearest);
}

void PlayerControl::On_JoystickMove(Vec2 deflection) {
    stickHeld = true;
    // With x given first, the angle is measured from stick up toward the right: up is 0 and right
    // is 90. Less the camera's 45 degrees, the hero turns to -45 and 45.
    const float heading = glm::degrees(std::atan2(deflection.x, deflection.y));
    if (ownTransform) {
        ownTransform->transform().SetRotation(
            EulerDegrees({0.0f, heading - kCameraTurnDegrees, 0.0f}));
    }
    SetParameter("Run", true);
}

void PlayerControl::On_JoystickMoveEnd() {
    // From here on a slash no longer moves the hero, as OnFrame turns root motion off while one
    // plays.
    stickHeld = false;
    SetParameter("Run", false);
}

// Registered by name as an operation below, so the two must be renamed together. A false flag
// plays nothing, and neither does a hero without an AudioSource.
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
