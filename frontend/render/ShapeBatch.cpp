/*
 * Turns shapes, polygons and textured quads into one list of triangle vertices, with runs that say
 * which texture each stretch of it needs. Everything ends in Push, which adds the vertex to the
 * last run, so runs follow one another without gaps and drawing them in order keeps the order
 * asked for. The smoothing itself happens in the 2D fragment shader; the geometry only leaves room
 * for it and passes on the distances it works from.
 */
#include "frontend/render/ShapeBatch.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

// Corner order of a quad, as two triangles.
constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};
// Corners go round the quad; with y downward they are top left, top right, bottom right, bottom
// left.
constexpr float kSigns[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

// A quarter turn, clockwise on screen because y grows downward: (1, 0) becomes (0, 1).
Vec2 Perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

void ShapeBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void ShapeBatch::UseTexture(unsigned texture) {
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, vertices_.size(), 0});
    }
}

void ShapeBatch::Push(const ShapeVertex& vertex) {
    // A shape drawn before any texture opens a run with texture 0.
    if (runs_.empty()) runs_.push_back({0, 0, 0});
    vertices_.push_back(vertex);
    ++runs_.back().count;
}

void ShapeBatch::AddQuad(Vec2 center, Vec2 halfX, Vec2 halfY, Vec2 localHalf,
                         const ShapeVertex& common, const Rect& uv) {
    for (int corner : kQuadTriangles) {
        const float sx = kSigns[corner][0];
        const float sy = kSigns[corner][1];
        ShapeVertex vertex = common;
        vertex.position = center + halfX * sx + halfY * sy;
        vertex.local = Vec2(localHalf.x * sx, localHalf.y * sy);
        vertex.texture = Vec3(uv.x + uv.width * (sx + 1.0f) * 0.5f,
                              uv.y + uv.height * (sy + 1.0f) * 0.5f, common.texture.z);
        Push(vertex);
    }
}

void ShapeBatch::AddShape(const Rect& bounds, const ShapeStyle& style) {
    AddRotatedShape(bounds.center(), Vec2(bounds.width, bounds.height), 0.0f, style);
}

void ShapeBatch::AddRotatedShape(Vec2 center, Vec2 size, float radians, const ShapeStyle& style) {
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !(style.color.w > 0.0f)) return;
    const Vec2 half = size * 0.5f;
    ShapeVertex common{};
    common.halfSize = half;
    common.color = style.color;
    common.shape = Vec4(std::clamp(style.cornerRadius, 0.0f, std::min(half.x, half.y)),
                        std::max(style.ringThickness, 0.0f), static_cast<float>(style.fill),
                        std::clamp(style.fillAmount, 0.0f, 1.0f));
    common.texture = Vec3(0.0f, 0.0f, static_cast<float>(ShapeVertex::kRoundedBox));
    // Only the quad grows; halfSize keeps the true size. With a half side of 5 and an edge of 1,
    // local reaches 6 while the shader still finds the outline at 5.
    const Vec2 padded = half + Vec2(edge_);
    const Vec2 axisX(std::cos(radians), std::sin(radians));
    const Vec2 axisY = Perpendicular(axisX);
    AddQuad(center, axisX * padded.x, axisY * padded.y, padded, common, Rect{});
}

void ShapeBatch::AddPolygon(const std::vector<Vec2>& corners, Vec4 color) {
    if (corners.size() < 3 || !(color.w > 0.0f)) return;
    Vec2 middle(0.0f);
    for (const Vec2& corner : corners) middle += corner;
    middle /= static_cast<float>(corners.size());
    ShapeVertex common{};
    common.color = color;
    common.texture = Vec3(0.0f, 0.0f, static_cast<float>(ShapeVertex::kPolygon));
    // A fan from the middle: each triangle smooths only its outer edge, so the seams
    // between neighbours stay invisible. Each is grown about the middle so its outer edge
    // moves out by the edge allowance, and neighbours still meet.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        const Vec2 along = b - a;
        const float length = glm::length(along);
        // A corner given twice makes an edge without length or direction.
        if (!(length > 0.0f)) continue;
        Vec2 inward = Perpendicular(along) / length;
        // How far the middle lies from this edge's line; a negative result means the corners wind
        // the other way, so the normal is flipped.
        float depth = glm::dot(middle - a, inward);
        if (depth < 0.0f) {
            inward = -inward;
            depth = -depth;
        }
        if (!(depth > 0.0f)) continue;
        // For a depth of 10 and an edge of 1 this is 1.1: the outer corners then get a distance of
        // -1, the middle 10, and the true edge falls at 0.
        const float grow = (depth + edge_) / depth;
        const Vec2 points[3] = {middle, middle + (a - middle) * grow, middle + (b - middle) * grow};
        for (const Vec2& point : points) {
            ShapeVertex vertex = common;
            vertex.position = point;
            vertex.local = point;  // lets the world shader measure units per pixel
            vertex.shape = Vec4(glm::dot(point - a, inward), 0.0f, 0.0f, 0.0f);
            Push(vertex);
        }
    }
}

void ShapeBatch::AddTextured(const Rect& bounds, const Rect& uv, unsigned texture, Vec4 color) {
    if (!(color.w > 0.0f)) return;
    // Has to come before AddQuad, or the corners would be counted in the run before. There is no
    // edge allowance here: the texture's alpha gives the outline.
    UseTexture(texture);
    ShapeVertex common{};
    common.color = color;
    common.halfSize = Vec2(bounds.width, bounds.height) * 0.5f;
    common.texture = Vec3(0.0f, 0.0f, static_cast<float>(ShapeVertex::kGlyph));
    AddQuad(bounds.center(), Vec2(bounds.width * 0.5f, 0.0f), Vec2(0.0f, bounds.height * 0.5f),
            common.halfSize, common, uv);
}

}  // namespace wb
