#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace wb {

enum class NavSurface : uint8_t {
    BySlope,  // walkable where flat enough for the agent
    Never,    // solid, but never stood on (the top of a crate the level does not want used)
};

// A box added whole, so it is solid inside and not just its faces.
struct NavSolidBox {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The level as a triangle soup in world space. Triangles face the side their corners wind
// counter-clockwise around; only upward-facing ones can be walked on. Triangles are surfaces
// only: a closed shell of them taller than the agent has walkable floor inside, so solid
// shapes go in as boxes.
class NavGeometry {
  public:
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c,
                     NavSurface surface = NavSurface::BySlope);
    // Corners in counter-clockwise order seen from the walkable side.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                 NavSurface surface = NavSurface::BySlope);
    // A level, upward-facing rectangle; halfExtents are along X and Z.
    void AddFloor(glm::vec3 centre, glm::vec2 halfExtents,
                  NavSurface surface = NavSurface::BySlope);
    // A solid box: a wall, a pillar, or a slab to stand on (its top is walkable by slope).
    void AddBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation,
                NavSurface surface = NavSurface::BySlope);
    // Raw triangles; the indices refer to `vertices` and are checked when the mesh is built.
    void AddMesh(std::span<const glm::vec3> vertices, std::span<const int32_t> indices,
                 NavSurface surface = NavSurface::BySlope);

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int32_t>& Indices() const { return indices_; }
    // One entry per whole triangle in Indices().
    const std::vector<NavSurface>& Surfaces() const { return surfaces_; }
    size_t TriangleCount() const { return surfaces_.size(); }
    const std::vector<NavSolidBox>& SolidBoxes() const { return solidBoxes_; }

  private:
    int32_t AddVertex(glm::vec3 vertex);

    std::vector<glm::vec3> vertices_;
    std::vector<int32_t> indices_;
    std::vector<NavSurface> surfaces_;
    std::vector<NavSolidBox> solidBoxes_;
};

}  // namespace wb
