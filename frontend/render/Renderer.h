#pragma once

#include <memory>
#include <vector>

#include "frontend/render/GlObject.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/ShaderProgram.h"

namespace wb {

// Draws a RenderList into the current framebuffer: opaque meshes (one instanced draw per
// shape), blob shadows, alpha-blended meshes back to front, then glowing effects added on
// top. Needs a current OpenGL 3.3 context for its whole life; setting up throws
// std::runtime_error when the driver cannot run its shaders.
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
    };

    void Upload(const RenderList& list);
    void SetCommonUniforms(ShaderProgram& program, const RenderList& list);
    void SetLights(const RenderList& list);
    void DrawBatches(const std::vector<Batch>& batches, ShaderProgram& program);
    std::size_t Append(const MeshInstance& instance);
    void AddBatch(std::vector<Batch>& batches, Shape shape, std::size_t first, std::size_t count);

    MeshLibrary meshes_;
    ShaderProgram meshProgram_;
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
