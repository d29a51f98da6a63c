#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wb {

// The primitive solids the window build can draw; a Mesh names one of these.
enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Plane };

inline constexpr int kShapeCount = 6;
inline constexpr std::array<std::string_view, kShapeCount> kShapeNames = {
    "box", "sphere", "capsule", "cylinder", "cone", "plane"};

inline std::optional<Shape> ShapeFromName(std::string_view name) {
    for (int i = 0; i < kShapeCount; ++i) {
        if (kShapeNames[i] == name) return static_cast<Shape>(i);
    }
    return std::nullopt;
}

inline int ShapeIndex(Shape shape) {
    return static_cast<int>(shape);
}

}  // namespace wb
