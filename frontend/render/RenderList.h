#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/render/OccluderFade.h"
#include "frontend/render/Rect.h"
#include "frontend/render/Shape.h"
#include "platform/Math.h"

namespace wb {

class GameObject;
class Light;
class Mesh;
class Scene;

// One mesh as the GPU draws it: laid out as the instanced vertex attributes read it.
struct MeshInstance {
    Mat4 model;            // the object's world matrix
    Vec4 sizeAndEmissive;  // the mesh's full extents; w is 1 for an unlit, glowing mesh
    Vec4 color;            // as authored (sRGB), alpha included
};

// What the scene holds that the renderer draws this frame, gathered without touching the
// GPU: the view, the meshes sorted into passes, the lights that count, the blob shadows.
// Only objects active in the hierarchy and enabled components take part. What stands
// between the camera and the character it follows is faded (see OccluderFade), so the list
// keeps a little state from frame to frame.
class RenderList {
  public:
    static constexpr int kMaxPointLights = 8;
    // Blob shadows lie on the floor plane; levels keep their floor at y = 0.
    static constexpr float kGroundHeight = 0.0f;

    struct View {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Mat4 view{1.0f};
        Mat4 projection{1.0f};
        Vec4 background{0.0f, 0.0f, 0.0f, 1.0f};  // sRGB
        Vec3 ambient{0.0f};                       // linear
        Vec3 fogColor{0.0f};                      // linear
        float fogStart = 0.0f;
        float fogEnd = 1.0f;
        // The six planes of what the camera sees, facing inward: (normal, offset).
        std::array<Vec4, 6> frustum{};
    };
    struct PointLight {
        Vec3 position;
        float range;
        Vec3 color;  // linear, times intensity and the flicker of this moment
    };
    struct Sun {
        Vec3 direction;  // the way the light travels
        Vec3 color;      // linear, times intensity
    };
    // Which of pointLights() reach a mesh: bit i for light i. A light adds nothing beyond
    // its range, so a mesh is shaded with only these and looks the same.
    using LightSet = uint8_t;
    static_assert(kMaxPointLights <= 8 * sizeof(LightSet));
    struct Translucent {
        Shape shape;
        MeshInstance instance;
        float distance;  // from the camera
        LightSet lights = 0;
    };
    struct BlobShadow {
        Vec3 center;  // on the ground
        float radius;
        float strength;  // 0..1, fading as the object rises
    };
    // A widget standing in the world (not under "UI Root"): an object with a UiRect and a
    // sprite or label. It is a flat card in its object's XY plane, laid out in its own canvas
    // units (y downward) around its UiRect's anchor point, which sits at the object's
    // position. Its size is the UiRect's times the object's scale; it turns with the object,
    // and faces the camera while the object is not turned at all.
    struct WorldWidget {
        const GameObject* object;
        Mat4 placement;  // canvas units (x right, y down) to world
        Rect rect;       // around the anchor point
        float distance;  // from the camera
        float opacity;   // below 1 while it stands between the camera and the hero
    };

    // `realSeconds` drives the torches' flicker, which plays on while the game is paused.
    void Gather(const Scene& scene, float aspect, double realSeconds);

    const View& view() const { return view_; }
    // Nearest first, so the depth test spares the shading of what they hide.
    const std::vector<MeshInstance>& opaque(Shape shape) const {
        return opaque_[ShapeIndex(shape)];
    }
    // The lights reaching each of opaque(shape), in the same order. Glowing meshes are unlit
    // and so reached by none.
    const std::vector<LightSet>& opaqueLights(Shape shape) const {
        return opaqueLights_[ShapeIndex(shape)];
    }
    // The level of detail (see ShapeGeometry) each of opaque(shape) is drawn at, in the same
    // order: coarser for a mesh whose half length is under a sixtieth of the view's height
    // (its facets would be a few pixels wide), and coarser again under half of that.
    const std::vector<uint8_t>& opaqueDetail(Shape shape) const {
        return opaqueDetail_[ShapeIndex(shape)];
    }
    // Alpha-blended meshes, farthest first.
    const std::vector<Translucent>& blended() const { return blended_; }
    // Glowing translucent meshes (effects): added onto what is behind them, so their order
    // does not matter.
    const std::vector<MeshInstance>& additive(Shape shape) const {
        return additive_[ShapeIndex(shape)];
    }
    const std::vector<BlobShadow>& shadows() const { return shadows_; }
    // Farthest first.
    const std::vector<WorldWidget>& worldWidgets() const { return worldWidgets_; }
    // The lights nearest to the camera, nearest first.
    const std::vector<PointLight>& pointLights() const { return pointLights_; }
    const std::optional<Sun>& sun() const { return sun_; }

    int meshCount() const { return meshCount_; }
    int objectCount() const { return objectCount_; }

  private:
    void Clear();
    // Returns whom the camera follows, if anyone.
    const GameObject* ChooseView(const Scene& scene, float aspect);
    void CollectObject(GameObject& object, double realSeconds);
    void AddMesh(GameObject& object, const Mesh& mesh);
    void AddLight(GameObject& object, const Light& light, double realSeconds);
    void AddWorldWidget(const GameObject& object);
    void FinishPasses();
    LightSet LightsReaching(const MeshInstance& instance) const;
    uint8_t DetailFor(Shape shape, const MeshInstance& instance) const;

    View view_;
    OccluderFade occluders_;
    std::array<std::vector<MeshInstance>, kShapeCount> opaque_;
    std::array<std::vector<LightSet>, kShapeCount> opaqueLights_;
    std::array<std::vector<uint8_t>, kShapeCount> opaqueDetail_;
    std::array<std::vector<MeshInstance>, kShapeCount> additive_;
    std::vector<Translucent> blended_;
    std::vector<BlobShadow> shadows_;
    std::vector<WorldWidget> worldWidgets_;
    std::vector<PointLight> pointLights_;
    std::optional<Sun> sun_;
    int meshCount_ = 0;
    int objectCount_ = 0;
};

}  // namespace wb
