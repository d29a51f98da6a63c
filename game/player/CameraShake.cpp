#include "game/player/CameraShake.h"

namespace wb {

namespace {
constexpr int32_t kFewestSteps = 50;
constexpr int32_t kMostSteps = 59;
constexpr float kReach = 0.01f;
}  // namespace

void CameraShake::OnStart() {
    if (!shakeTarget) shakeTarget = Ref<GameObject>(gameObject());
    shakeOrigin = shakeTarget->transform().position();
    stepsLeft = engine().random().Int(kFewestSteps, kMostSteps);
}

void CameraShake::OnFrame() {
    const double now = engine().time().time();
    if (!(now > lastStepTime + stepInterval) || stepsLeft <= 0) return;
    --stepsLeft;
    float r = engine().random().Float(-kReach, kReach);
    lastStepTime = now;
    if (stepsLeft == 0) r = 0.0f;
    // Turned off on the Display page: the steps still count (and draw the same numbers), but
    // the camera stays put.
    if (!engine().device().screenShake) r = 0.0f;
    if (shakeTarget) shakeTarget->transform().SetPosition(shakeOrigin + Vec3(r, r, r));
}

}  // namespace wb

using wb::CameraShake;

WB_COMPONENT(CameraShake) {
    type.Field("shakeTarget", &CameraShake::shakeTarget)
        .Field("stepInterval", &CameraShake::stepInterval);
}
