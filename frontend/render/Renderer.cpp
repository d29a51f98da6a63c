#include "frontend/render/Renderer.h"

#include <epoxy/gl.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/Shaders.h"

namespace wb {
namespace {

// Lifted off the floor and pulled toward the camera, so shadows never fight the floor.
constexpr float kShadowLift = 0.01f;

MeshInstance ShadowDisc(const RenderList::BlobShadow& shadow) {
    const Vec3 at = shadow.center + Vec3(0.0f, kShadowLift, 0.0f);
    const float diameter = shadow.radius * 2.0f;
    return {glm::translate(Mat4(1.0f), at), Vec4(diameter, 1.0f, diameter, 0.0f),
            Vec4(0.0f, 0.0f, 0.0f, shadow.strength)};
}

}  // namespace

Renderer::Renderer()
    : meshProgram_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      shadowProgram_("blob shadow", shaders::kMeshVertex, shaders::kShadowFragment),
      instanceBuffer_(GlObject::MakeBuffer()) {}

std::size_t Renderer::Append(const MeshInstance& instance) {
    instances_.push_back(instance);
    return instances_.size() - 1;
}

void Renderer::AddBatch(std::vector<Batch>& batches, Shape shape, std::size_t first,
                        std::size_t count) {
    if (count > 0) batches.push_back({shape, first, count});
}

void Renderer::Upload(const RenderList& list) {
    instances_.clear();
    opaque_.clear();
    shadows_.clear();
    blended_.clear();
    additive_.clear();
    for (int i = 0; i < kShapeCount; ++i) {
        const Shape shape = static_cast<Shape>(i);
        const std::size_t first = instances_.size();
        instances_.insert(instances_.end(), list.opaque(shape).begin(), list.opaque(shape).end());
        AddBatch(opaque_, shape, first, list.opaque(shape).size());
    }
    const std::size_t firstShadow = instances_.size();
    for (const RenderList::BlobShadow& shadow : list.shadows()) Append(ShadowDisc(shadow));
    AddBatch(shadows_, Shape::Plane, firstShadow, list.shadows().size());
    // Back to front matters here, so neighbours of one shape share a draw and no more.
    for (const RenderList::Translucent& mesh : list.blended()) {
        const std::size_t index = Append(mesh.instance);
        if (!blended_.empty() && blended_.back().shape == mesh.shape) {
            ++blended_.back().count;
        } else {
            blended_.push_back({mesh.shape, index, 1});
        }
    }
    for (int i = 0; i < kShapeCount; ++i) {
        const Shape shape = static_cast<Shape>(i);
        const std::size_t first = instances_.size();
        instances_.insert(instances_.end(), list.additive(shape).begin(),
                          list.additive(shape).end());
        AddBatch(additive_, shape, first, list.additive(shape).size());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.name());
    // A fresh store each frame: the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void Renderer::SetCommonUniforms(ShaderProgram& program, const RenderList& list) {
    const RenderList::View& view = list.view();
    program.Use();
    program.Set("uViewProjection", view.projection * view.view);
    program.Set("uCameraPosition", view.position);
    program.Set("uFogRange", Vec2(view.fogStart, view.fogEnd));
}

void Renderer::SetLights(const RenderList& list) {
    const RenderList::View& view = list.view();
    meshProgram_.Set("uAmbient", view.ambient);
    meshProgram_.Set("uFogColor", view.fogColor);
    const RenderList::Sun sun = list.sun().value_or(RenderList::Sun{-kUp, Vec3(0.0f)});
    meshProgram_.Set("uSunDirection", sun.direction);
    meshProgram_.Set("uSunColor", sun.color);
    std::array<Vec4, RenderList::kMaxPointLights> positions{};
    std::array<Vec3, RenderList::kMaxPointLights> colors{};
    const int count = static_cast<int>(list.pointLights().size());
    for (int i = 0; i < count; ++i) {
        const RenderList::PointLight& light = list.pointLights()[i];
        positions[i] = Vec4(light.position, light.range);
        colors[i] = light.color;
    }
    meshProgram_.Set("uPointCount", count);
    meshProgram_.SetArray("uPointPositions", positions.data(), RenderList::kMaxPointLights);
    meshProgram_.SetArray("uPointColors", colors.data(), RenderList::kMaxPointLights);
}

void Renderer::DrawBatches(const std::vector<Batch>& batches, ShaderProgram& program) {
    for (const Batch& batch : batches) {
        program.Set("uCapsule", batch.shape == Shape::Capsule ? 1 : 0);
        meshes_.Draw(batch.shape, instanceBuffer_.name(), batch.first, batch.count);
        ++drawCalls_;
    }
}

void Renderer::Draw(const RenderList& list, int pixelWidth, int pixelHeight) {
    drawCalls_ = 0;
    glViewport(0, 0, pixelWidth, pixelHeight);
    const Vec4 background = list.view().background;
    glClearColor(background.x, background.y, background.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Upload(list);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mirroring z for OpenGL's eye space turns outward-facing triangles clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    SetCommonUniforms(meshProgram_, list);
    SetLights(list);
    meshProgram_.Set("uFogToBlack", 0);
    DrawBatches(opaque_, meshProgram_);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    SetCommonUniforms(shadowProgram_, list);
    shadowProgram_.Set("uCapsule", 0);
    DrawBatches(shadows_, shadowProgram_);
    glDisable(GL_POLYGON_OFFSET_FILL);

    SetCommonUniforms(meshProgram_, list);
    DrawBatches(blended_, meshProgram_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    meshProgram_.Set("uFogToBlack", 1);
    DrawBatches(additive_, meshProgram_);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace wb
