/*
 * Converts between Euler degrees and quaternions, and builds a rotation from a direction. The two
 * Euler functions depend on the same yaw * pitch * roll order and must change together.
 */
#include "platform/Math.h"

#include <cmath>

namespace wb {

Quat EulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, kUp);
    const Quat pitch = glm::angleAxis(r.x, kRight);
    const Quat roll = glm::angleAxis(r.z, kForward);
    return yaw * pitch * roll;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of yaw * pitch * roll (Y, X, Z order).
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element slightly past 1, where asin would give NaN.
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a degree of straight up or down, yaw and roll turn about the same axis, so
        // roll stays 0 and yaw carries the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    Vec3 degrees = glm::degrees(Vec3{pitch, yaw, roll});
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
    }
    return degrees;
}

Quat LookRotation(Vec3 direction, Vec3 up, const Quat& fallback) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length also takes the fallback.
    if (!(length > 1e-6f)) return fallback;
    const Vec3 forward = direction / length;
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight up or down: keep the current heading's right axis.
        right = fallback * kRight;
        if (glm::length(glm::cross(right, forward)) < 1e-6f) right = kRight;
    }
    // A borrowed right axis need not be perpendicular to forward, so its forward part is removed
    // before normalising.
    right = glm::normalize(right - forward * glm::dot(right, forward));
    const Vec3 trueUp = glm::cross(forward, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = trueUp;
    basis[2] = forward;
    return glm::normalize(glm::quat_cast(basis));
}

}  // namespace wb
