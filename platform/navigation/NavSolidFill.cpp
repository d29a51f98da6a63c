/*
 * Turns a rotated box into solid spans of a Recast height field. FillSolidBox takes a rectangle of
 * candidate columns around the box's footprint, clips a vertical line through each column's centre
 * against the box, and adds the stretch inside as one span. The rectangle is wider than a turned
 * box, so the line test decides column by column.
 */
#include "platform/navigation/NavSolidFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <Recast.h>

namespace wb {

namespace {

struct VerticalRange {
    float bottom;
    float top;
};

// Where the vertical line through (x, z) is inside the box, in world heights.
std::optional<VerticalRange> VerticalExtent(const NavSolidBox& box, float x, float z) {
    // In the box's own frame the line can be clipped one axis at a time. The conjugate undoes the
    // rotation only while the quaternion has unit length.
    const glm::quat toLocal = glm::conjugate(box.rotation);
    const glm::vec3 origin = toLocal * (glm::vec3(x, 0.0f, z) - box.centre);
    const glm::vec3 up = toLocal * glm::vec3(0.0f, 1.0f, 0.0f);
    float enter = std::numeric_limits<float>::lowest();
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float half = box.halfExtents[axis];
        // A line parallel to this pair of faces is either outside them for good or not limited by
        // them, and must not reach the division below.
        if (std::abs(up[axis]) < 1e-6f) {
            if (std::abs(origin[axis]) > half) return std::nullopt;
            continue;
        }
        // The line starts at world height 0, so crossings are world heights: an upright box
        // centred at 5 with half extent 2 has origin.y = -5 and gives 3 and 7. A negative up[axis]
        // swaps the two.
        const float a = (-half - origin[axis]) / up[axis];
        const float b = (half - origin[axis]) / up[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) return std::nullopt;
    return VerticalRange{enter, leave};
}

// The box's footprint as a range of grid columns, clipped to the grid.
struct ColumnRange {
    glm::ivec2 first;
    glm::ivec2 last;
};

ColumnRange Columns(const rcHeightfield& field, const NavSolidBox& box) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 signs((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                              (i & 4) ? 1.0f : -1.0f);
        const glm::vec3 corner = box.centre + box.rotation * (signs * box.halfExtents);
        low = glm::min(low, glm::vec2(corner.x, corner.z));
        high = glm::max(high, glm::vec2(corner.x, corner.z));
    }
    const glm::vec2 origin(field.bmin[0], field.bmin[2]);
    // Floor before the cast, which alone would turn -0.5 into column 0. A box wholly off the grid
    // ends with last below first, so the loops run zero times.
    const glm::ivec2 first(glm::floor((low - origin) / field.cs));
    const glm::ivec2 last(glm::floor((high - origin) / field.cs));
    return {glm::max(first, glm::ivec2(0)),
            glm::min(last, glm::ivec2(field.width - 1, field.height - 1))};
}

}  // namespace

bool FillSolidBox(rcContext& context, rcHeightfield& field, const NavSolidBox& box,
                  int mergeThreshold) {
    const ColumnRange columns = Columns(field, box);
    for (int row = columns.first.y; row <= columns.last.y; ++row) {
        for (int column = columns.first.x; column <= columns.last.x; ++column) {
            const float x = field.bmin[0] + (static_cast<float>(column) + 0.5f) * field.cs;
            const float z = field.bmin[2] + (static_cast<float>(row) + 0.5f) * field.cs;
            const auto extent = VerticalExtent(box, x, z);
            if (!extent) continue;
            const float bottom = (extent->bottom - field.bmin[1]) / field.ch;
            const float top = (extent->top - field.bmin[1]) / field.ch;
            if (top < 0.0f) continue;
            const int low = std::clamp(static_cast<int>(std::floor(bottom)), 0, RC_SPAN_MAX_HEIGHT);
            // A flat box still leaves one cell: bottom and top both at 3.0 give 3 to 4.
            const int high =
                std::clamp(static_cast<int>(std::ceil(top)), low + 1, RC_SPAN_MAX_HEIGHT);
            if (!rcAddSpan(&context, field, column, row, static_cast<unsigned short>(low),
                           static_cast<unsigned short>(high), RC_NULL_AREA, mergeThreshold)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace wb
