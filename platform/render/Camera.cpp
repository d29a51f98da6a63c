/*
 * Places a camera behind and above its target and turns it towards a point lookHeight above the
 * target. OnStart jumps straight to the wanted place, and OnFrame then moves a fraction of the
 * remaining way there.
 */
#include "platform/render/Camera.h"

#include <cmath>

namespace wb {

// Reads target unchecked, so callers test it first. Only the camera's yaw turns the offset; the
// target's own rotation has no effect.
Vec3 Camera::DesiredPosition() const {
    const Vec3 back = EulerDegrees({0.0f, yaw, 0.0f}) * -kForward;
    return target->transform().position() + back * distance + kUp * height;
}

void Camera::OnStart() {
    if (!target) return;
    transform().SetPosition(DesiredPosition());
    transform().LookAt(target->transform().position() + kUp * lookHeight);
}

void Camera::OnFrame() {
    if (!target) return;
    // Follows in real frames, so the view still settles while the game is paused.
    const float step = static_cast<float>(Time::kTickSeconds);
    // Exponential smoothing: sharpness 10 with a step of 0.02 s would give 1 - e^-0.2, about 0.18
    // of the gap.
    const float blend = followSharpness > 0.0f ? 1.0f - std::exp(-followSharpness * step) : 1.0f;
    const Vec3 position = glm::mix(transform().position(), DesiredPosition(), blend);
    transform().SetPosition(position);
    // Aim after moving, because the direction depends on the new position.
    transform().LookAt(target->transform().position() + kUp * lookHeight);
}

}  // namespace wb

using wb::Camera;

WB_COMPONENT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearPlane", &Camera::nearPlane)
        .Field("farPlane", &Camera::farPlane)
        .Field("background", &Camera::background)
        .Field("ambient", &Camera::ambient)
        .Field("fog", &Camera::fog)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("target", &Camera::target)
        .Field("yaw", &Camera::yaw)
        .Field("distance", &Camera::distance)
        .Field("height", &Camera::height)
        .Field("lookHeight", &Camera::lookHeight)
        .Field("followSharpness", &Camera::followSharpness);
}
