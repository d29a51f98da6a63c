#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// World axes: +Y up, +Z forward, +X right.
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
Quat EulerDegrees(Vec3 degrees);
Vec3 ToEulerDegrees(const Quat& rotation);

// The rotation whose forward axis points along `direction`; `fallback` when the
// direction is too short to have one (never NaN).
Quat LookRotation(Vec3 direction, Vec3 up, const Quat& fallback);

}  // namespace wb
