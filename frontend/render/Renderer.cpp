/*
 * Turns one frame's RenderList into instanced OpenGL draws. Draw clears the target, then Upload
 * flattens opaque meshes, shadows, blended and additive meshes into one instance buffer and
 * records batches that point into it by first index and count. The passes replay the batches in
 * that order, since the later ones test against the depth the opaque pass wrote. Mesh programs are
 * picked by a batch's number of point lights and get the view and sun once per frame, which
 * readyThisFrame_ tracks.
 */
#include "frontend/render/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>
#include <string>

#include "frontend/render/Gl.h"
#include "frontend/render/Shaders.h"

namespace wb {
namespace {

// Lifted off the floor and pulled toward the camera, so shadows never fight the floor.
constexpr float kShadowLift = 0.01f;

// The plane spans -0.5 to 0.5, so it is sized by the diameter: a radius of 0.75 gives 1.5,
// reaching 0.75 each way from the centre. The colour is black with the strength as alpha.
MeshInstance ShadowDisc(const RenderList::BlobShadow& shadow) {
    const Vec3 at = shadow.center + Vec3(0.0f, kShadowLift, 0.0f);
    const float diameter = shadow.radius * 2.0f;
    return {glm::translate(Mat4(1.0f), at), Vec4(diameter, 1.0f, diameter, 0.0f),
            Vec4(0.0f, 0.0f, 0.0f, shadow.strength)};
}

std::unique_ptr<ShaderProgram> MakeMeshProgram(int pointLights) {
    const std::string fragment = shaders::MeshFragment(pointLights);
    return std::make_unique<ShaderProgram>("mesh", shaders::kMeshVertex, fragment.c_str());
}

}  // namespace

Renderer::Renderer()
    : shadowProgram_("blob shadow", shaders::kMeshVertex, shaders::kShadowFragment),
      instanceBuffer_(GlObject::MakeBuffer()) {
    // The program most meshes of a lit level need, so a driver that cannot run it fails
    // here rather than in the first frame.
    meshPrograms_[RenderList::kMaxPointLights] = MakeMeshProgram(RenderList::kMaxPointLights);
}

std::size_t Renderer::Append(const MeshInstance& instance) {
    instances_.push_back(instance);
    return instances_.size() - 1;
}

// Batches made here keep zero lights and detail 0, so additive meshes draw without point lights.
// An empty group adds no batch and costs no draw call.
void Renderer::AddBatch(std::vector<Batch>& batches, Shape shape, std::size_t first,
                        std::size_t count) {
    if (count > 0) batches.push_back({shape, first, count});
}

void Renderer::UploadOpaque(const RenderList& list) {
    const Vec3 camera = list.view().position;
    std::vector<std::size_t> order;
    for (int i = 0; i < kShapeCount; ++i) {
        const Shape shape = static_cast<Shape>(i);
        const std::vector<MeshInstance>& meshes = list.opaque(shape);
        const std::vector<RenderList::LightSet>& lights = list.opaqueLights(shape);
        const std::vector<uint8_t>& detail = list.opaqueDetail(shape);
        // Packs both into one table index: lights 3 at detail 2 gives 3 + 512 = 515. Light sets
        // must stay below 256 and detail below kDetailLevels, or the index leaves firstWith.
        const auto key = [&](std::size_t m) {
            return static_cast<std::size_t>(lights[m]) + 256 * static_cast<std::size_t>(detail[m]);
        };
        // Meshes come nearest first; those of one level of detail reached by the same lights
        // share a draw, which keeps the place of its nearest mesh.
        std::array<std::size_t, 256 * ShapeGeometry::kDetailLevels> firstWith;
        firstWith.fill(meshes.size());
        // Walking backwards leaves the smallest index for each key. With keys 1, 2, 1 the table
        // holds 0 for key 1 and 1 for key 2, so the sort orders the meshes 0, 2, 1 and two draws
        // cover them.
        for (std::size_t m = meshes.size(); m-- > 0;) firstWith[key(m)] = m;
        order.resize(meshes.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return firstWith[key(a)] < firstWith[key(b)];
        });
        for (const std::size_t m : order) {
            const std::size_t index = Append(meshes[m]);
            // The shape is compared too, because the last batch may belong to the previous shape.
            // A new batch starts at count 0, since the increment below runs in both cases.
            if (opaque_.empty() || opaque_.back().shape != shape ||
                opaque_.back().lights != lights[m] || opaque_.back().detail != detail[m]) {
                opaque_.push_back({shape, index, 0, lights[m],
                                   glm::distance(Vec3(meshes[m].model[3]), camera), detail[m]});
            }
            ++opaque_.back().count;
        }
    }
    // Nearest first across shapes too.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
}

void Renderer::Upload(const RenderList& list) {
    instances_.clear();
    opaque_.clear();
    shadows_.clear();
    blended_.clear();
    additive_.clear();
    UploadOpaque(list);
    const std::size_t firstShadow = instances_.size();
    for (const RenderList::BlobShadow& shadow : list.shadows()) Append(ShadowDisc(shadow));
    AddBatch(shadows_, Shape::Plane, firstShadow, list.shadows().size());
    // Back to front matters here, so neighbours of one shape share a draw and no more.
    for (const RenderList::Translucent& mesh : list.blended()) {
        const std::size_t index = Append(mesh.instance);
        // Appending in list order keeps each batch's instances contiguous. With equal lights, box,
        // box, sphere, box becomes three draws of 2, 1 and 1.
        if (!blended_.empty() && blended_.back().shape == mesh.shape &&
            blended_.back().lights == mesh.lights) {
            ++blended_.back().count;
        } else {
            blended_.push_back({mesh.shape, index, 1, mesh.lights});
        }
    }
    // Adding light gives the same sum in any order, so these can be grouped by shape without
    // sorting by distance.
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

// Use comes first because glUniform calls write to the program in use. It stays in use on return,
// which DrawBatches relies on for the shadows.
void Renderer::SetCommonUniforms(ShaderProgram& program, const RenderList& list) {
    const RenderList::View& view = list.view();
    program.Use();
    program.Set("uViewProjection", view.projection * view.view);
    program.Set("uCameraPosition", view.position);
    program.Set("uFogRange", Vec2(view.fogStart, view.fogEnd));
}

ShaderProgram& Renderer::MeshProgram(int pointLights, const RenderList& list) {
    std::unique_ptr<ShaderProgram>& program = meshPrograms_[pointLights];
    if (!program) program = MakeMeshProgram(pointLights);
    // Uniform values stay with their program when another is bound, so later batches of the frame
    // only need to bind it again.
    if (readyThisFrame_[pointLights]) {
        program->Use();
        return *program;
    }
    readyThisFrame_[pointLights] = true;
    SetCommonUniforms(*program, list);
    const RenderList::View& view = list.view();
    program->Set("uAmbient", view.ambient);
    program->Set("uFogColor", view.fogColor);
    // Without a sun, black light is set, so no sun from an earlier frame remains in the program.
    const RenderList::Sun sun = list.sun().value_or(RenderList::Sun{-kUp, Vec3(0.0f)});
    program->Set("uSunDirection", sun.direction);
    program->Set("uSunColor", sun.color);
    return *program;
}

void Renderer::DrawMeshes(const std::vector<Batch>& batches, const RenderList& list,
                          bool fogToBlack) {
    for (const Batch& batch : batches) {
        ShaderProgram& program = MeshProgram(std::popcount(batch.lights), list);
        std::array<Vec4, RenderList::kMaxPointLights> positions{};
        std::array<Vec3, RenderList::kMaxPointLights> colors{};
        int count = 0;
        for (std::size_t i = 0; i < list.pointLights().size(); ++i) {
            // Packs the batch's lights to the front: lights 0b101 copies lights 0 and 2 into slots
            // 0 and 1, matching the two-light program popcount chose. Each set bit must therefore
            // have an entry in list.pointLights().
            if ((batch.lights & (1u << i)) == 0) continue;
            const RenderList::PointLight& light = list.pointLights()[i];
            positions[count] = Vec4(light.position, light.range);
            colors[count] = light.color;
            ++count;
        }
        program.SetArray("uPointPositions", positions.data(), count);
        program.SetArray("uPointColors", colors.data(), count);
        program.Set("uFogToBlack", fogToBlack ? 1 : 0);
        program.Set("uCapsule", batch.shape == Shape::Capsule ? 1 : 0);
        meshes_.Draw(batch.shape, batch.detail, instanceBuffer_.name(), batch.first, batch.count);
        ++drawCalls_;
    }
}

void Renderer::DrawBatches(const std::vector<Batch>& batches, ShaderProgram& program) {
    for (const Batch& batch : batches) {
        program.Set("uCapsule", batch.shape == Shape::Capsule ? 1 : 0);
        meshes_.Draw(batch.shape, batch.detail, instanceBuffer_.name(), batch.first, batch.count);
        ++drawCalls_;
    }
}

void Renderer::Draw(const RenderList& list, int pixelWidth, int pixelHeight) {
    drawCalls_ = 0;
    glViewport(0, 0, pixelWidth, pixelHeight);
    const Vec4 background = list.view().background;
    glClearColor(background.x, background.y, background.z, 1.0f);
    // glClear obeys the depth mask, so writes must be on or the old depth would survive.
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

    // Must precede the first DrawMeshes, or programs would keep last frame's camera and sun.
    readyThisFrame_.fill(false);
    DrawMeshes(opaque_, list, false);
    // The drawing threads start on the opaque meshes, most of the frame's pixels, while the
    // rest of the frame is still being sent.
    glFlush();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // From here on opaque meshes still hide what lies behind them, but the surfaces drawn write no
    // depth and so cannot hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    SetCommonUniforms(shadowProgram_, list);
    shadowProgram_.Set("uCapsule", 0);
    DrawBatches(shadows_, shadowProgram_);
    glDisable(GL_POLYGON_OFFSET_FILL);

    DrawMeshes(blended_, list, false);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawMeshes(additive_, list, true);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace wb
