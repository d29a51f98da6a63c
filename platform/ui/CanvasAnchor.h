#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

// The nine points of a rectangle a widget can be pinned to.
enum class CanvasAnchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

inline constexpr std::array<std::string_view, 9> kCanvasAnchorNames = {
    "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};

// For the registration of fields that name an anchor.
inline std::vector<std::string> CanvasAnchorChoices() {
    return {kCanvasAnchorNames.begin(), kCanvasAnchorNames.end()};
}

inline std::optional<CanvasAnchor> CanvasAnchorFromName(std::string_view name) {
    for (std::size_t i = 0; i < kCanvasAnchorNames.size(); ++i) {
        if (kCanvasAnchorNames[i] == name) return static_cast<CanvasAnchor>(i);
    }
    return std::nullopt;
}

// Where the anchor lies in a rectangle, as a fraction of its size from the top-left corner
// (canvas y grows downward): TopLeft (0, 0), Center (0.5, 0.5), BottomRight (1, 1).
inline Vec2 CanvasAnchorFraction(CanvasAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace wb
