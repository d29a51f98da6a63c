/*
 * Reduces a turned box to the ground outline and the height span it occupies. Both start from the
 * same eight world-space corners. The outline surrounds every corner with an octagon sized by the
 * agent radius and takes the convex hull of the points.
 */
#include "platform/navigation/NavBlockerFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace wb {

namespace {

constexpr int kCircleSides = 8;

std::array<glm::vec3, 8> BoxCorners(const NavBlocker& blocker) {
    // A quaternion that is not of unit length would distort the box as well as turn it.
    const glm::quat rotation = glm::normalize(blocker.rotation);
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (+, -, +).
        const glm::vec3 signs((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                              (i & 4) ? 1.0f : -1.0f);
        corners[i] = blocker.centre + rotation * (signs * blocker.halfExtents);
    }
    return corners;
}

// Positive for a left turn from a to b, zero when the three points lie on one line.
float Cross(glm::vec2 origin, glm::vec2 a, glm::vec2 b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Andrew's monotone chain; the hull winds counter-clockwise in (x, z).
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t count = 0;
    for (glm::vec2 point : points) {
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0.0f) --count;
        hull[count++] = point;
    }
    // The upper chain starts from the lower chain's last point, and this limit stops it popping
    // that point.
    const size_t lowerCount = count + 1;
    for (size_t i = points.size() - 1; i-- > 0;) {
        while (count >= lowerCount && Cross(hull[count - 2], hull[count - 1], points[i]) <= 0.0f) {
            --count;
        }
        hull[count++] = points[i];
    }
    // The upper chain ends on the first point again, so the repeat is dropped.
    hull.resize(count - 1);
    return hull;
}

}  // namespace

// For a radius of 0.4 the octagon's corners lie 0.4 / cos(22.5 degrees), about 0.433, out.
std::vector<glm::vec2> NavBlockerFootprint(const NavBlocker& blocker, float agentRadius) {
    // Growing by a polygon drawn around the radius circle covers the whole circle.
    const float grownRadius = agentRadius / std::cos(glm::pi<float>() / kCircleSides);
    std::vector<glm::vec2> points;
    points.reserve(8 * kCircleSides);
    for (glm::vec3 corner : BoxCorners(blocker)) {
        for (int side = 0; side < kCircleSides; ++side) {
            const float angle = glm::two_pi<float>() * static_cast<float>(side) / kCircleSides;
            points.emplace_back(corner.x + grownRadius * std::cos(angle),
                                corner.z + grownRadius * std::sin(angle));
        }
    }
    return ConvexHull(std::move(points));
}

glm::vec2 NavBlockerHeightRange(const NavBlocker& blocker) {
    glm::vec2 range(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
    for (glm::vec3 corner : BoxCorners(blocker)) {
        range.x = std::min(range.x, corner.y);
        range.y = std::max(range.y, corner.y);
    }
    return range;
}

}  // namespace wb
