#include "frontend/window/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace wb {

ScreenRect PlaceWindow(int width, int height, const ScreenRect& usable, const WindowFrame& frame) {
    const int64_t roomWidth = std::max(1, usable.width - frame.left - frame.right);
    const int64_t roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
    int64_t w = std::max(width, 1);
    int64_t h = std::max(height, 1);
    // Whole numbers throughout, so a window that fits exactly is never a pixel short.
    if (w * roomHeight > h * roomWidth) {
        // The room's width is the tighter side.
        if (w > roomWidth) {
            h = std::max<int64_t>(1, h * roomWidth / w);
            w = roomWidth;
        }
    } else if (h > roomHeight) {
        w = std::max<int64_t>(1, w * roomHeight / h);
        h = roomHeight;
    }
    ScreenRect placed;
    placed.width = static_cast<int>(w);
    placed.height = static_cast<int>(h);
    placed.x = usable.x + frame.left + static_cast<int>((roomWidth - w) / 2);
    placed.y = usable.y + frame.top + static_cast<int>((roomHeight - h) / 2);
    return placed;
}

}  // namespace wb
