#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/render/GlObject.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/ShaderProgram.h"

namespace wb {

// Draws a RenderList into the current framebuffer: opaque meshes (an instanced draw for each
// shape, level of detail and set of lights reaching it, nearest first), blob shadows, alpha-blended
// meshes back to front, then glowing effects added on top. Each draw is shaded with only the point
// lights that reach its meshes. Needs a current OpenGL 3.3 context for its whole life;
// setting up throws std::runtime_error when the driver cannot run its shaders.
class Renderer {
  public:
    Renderer();

    // Clears to the camera's background and draws the scene over a viewport of this size.
    void Draw(const RenderList& list, int pixelWidth, int pixelHeight);

    int drawCalls() const { return drawCalls_; }

  private:
    struct Batch {
        Shape shape;
        std::size_t first;
        std::size_t count;
        RenderList::LightSet lights = 0;
        float nearest = 0.0f;  // opaque: how far its nearest mesh is from the camera
        uint8_t detail = 0;    // opaque: see ShapeGeometry
    };

    void Upload(const RenderList& list);
    void UploadOpaque(const RenderList& list);
    void SetCommonUniforms(ShaderProgram& program, const RenderList& list);
    // The mesh program for this many point lights, made when first needed and given this
    // frame's view and lighting when first used in the frame; left in use.
    ShaderProgram& MeshProgram(int pointLights, const RenderList& list);
    void DrawMeshes(const std::vector<Batch>& batches, const RenderList& list, bool fogToBlack);
    void DrawBatches(const std::vector<Batch>& batches, ShaderProgram& program);
    std::size_t Append(const MeshInstance& instance);
    void AddBatch(std::vector<Batch>& batches, Shape shape, std::size_t first, std::size_t count);

    MeshLibrary meshes_;
    std::array<std::unique_ptr<ShaderProgram>, RenderList::kMaxPointLights + 1> meshPrograms_;
    std::array<bool, RenderList::kMaxPointLights + 1> readyThisFrame_{};
    ShaderProgram shadowProgram_;
    GlObject instanceBuffer_;
    std::vector<MeshInstance> instances_;
    std::vector<Batch> opaque_;
    std::vector<Batch> shadows_;
    std::vector<Batch> blended_;
    std::vector<Batch> additive_;
    int drawCalls_ = 0;
};

}  // namespace wb
