/*
 * Gathers level shapes into one vertex list, one index list and one surface per triangle. Floors
 * and boxes become quads and quads become triangles, while a mesh is appended in bulk with its
 * indices moved past the vertices already held. Boxes are also recorded whole. Input is stored
 * unchecked.
 */
#include "platform/navigation/NavGeometry.h"

#include <array>
#include <limits>

namespace wb {

namespace {

// Corner signs of each box face, counter-clockwise seen from outside.
constexpr std::array<std::array<glm::vec3, 4>, 6> kBoxFaces{{
    {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},      // top
    {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},  // bottom
    {{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},      // right
    {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},  // left
    {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},      // front
    {{{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},  // back
}};

// Out-of-range indices stay out of range, so the build can name them.
int32_t Shifted(int32_t index, int32_t base) {
    // Adding the base could make a bad index look valid: -1 with a base of 10 would become 9,
    // another shape's vertex.
    if (index < 0) return index;
    // Comparing by subtraction avoids signed overflow: with a base of 10, anything above
    // 2147483637 is pinned to the maximum.
    if (index > std::numeric_limits<int32_t>::max() - base)
        return std::numeric_limits<int32_t>::max();
    return base + index;
}

}  // namespace

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, NavSurface surface) {
    indices_.push_back(AddVertex(a));
    indices_.push_back(AddVertex(b));
    indices_.push_back(AddVertex(c));
    surfaces_.push_back(surface);
}

// Both halves share the diagonal from a to c and keep the quad's winding, so they face the same
// way.
void NavGeometry::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, NavSurface surface) {
    AddTriangle(a, b, c, surface);
    AddTriangle(a, c, d, surface);
}

void NavGeometry::AddFloor(glm::vec3 centre, glm::vec2 halfExtents, NavSurface surface) {
    const float x = halfExtents.x;
    const float z = halfExtents.y;
    AddQuad(centre + glm::vec3(-x, 0, -z), centre + glm::vec3(-x, 0, z),
            centre + glm::vec3(x, 0, z), centre + glm::vec3(x, 0, -z), surface);
}

void NavGeometry::AddBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation,
                         NavSurface surface) {
    const glm::quat unitRotation = glm::normalize(rotation);
    auto corner = [&](glm::vec3 signs) { return centre + unitRotation * (signs * halfExtents); };
    for (const auto& face : kBoxFaces) {
        AddQuad(corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3]), surface);
    }
    solidBoxes_.push_back({centre, halfExtents, unitRotation});
}

void NavGeometry::AddMesh(std::span<const glm::vec3> vertices, std::span<const int32_t> indices,
                          NavSurface surface) {
    // Must be read before the insert, or the indices would be shifted past their own vertices.
    const auto base = static_cast<int32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int32_t index : indices) indices_.push_back(Shifted(index, base));
    // Only the new triangles get this surface. Leftover indices get none: 7 indices make 2
    // entries.
    surfaces_.resize(indices_.size() / 3, surface);
}

int32_t NavGeometry::AddVertex(glm::vec3 vertex) {
    vertices_.push_back(vertex);
    return static_cast<int32_t>(vertices_.size() - 1);
}

}  // namespace wb
