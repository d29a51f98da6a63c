#include "frontend/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/ui/UiRoot.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRect.h"

namespace wb {
namespace {

// Blob shadows thin out as their object rises and are gone this high above the floor.
constexpr float kShadowFadeHeight = 3.0f;
constexpr float kShadowStrength = 0.6f;
constexpr float kShadowSpread = 1.15f;
constexpr float kOpaqueAlpha = 0.999f;
// A mesh whose half length spans less than this share of half the view's height is drawn
// coarser (12 pixels in a 720-pixel window), and coarser again below half of that.
constexpr float kCoarserBelow = 1.0f / 30.0f;
constexpr float kCoarsestBelow = 1.0f / 60.0f;
// How close to no rotation at all a widget's rotation is taken as "not turned".
constexpr float kUnturned = 0.999999f;

Vec3 ToLinear(Vec3 srgb) {
    return glm::pow(glm::max(srgb, Vec3(0.0f)), Vec3(2.2f));
}

double Hash(double n) {
    const double s = std::sin(n) * 43758.5453;
    return s - std::floor(s);
}

double ValueNoise(double t) {
    const double cell = std::floor(t);
    const double f = t - cell;
    const double smooth = f * f * (3.0 - 2.0 * f);
    return Hash(cell) + (Hash(cell + 1.0) - Hash(cell)) * smooth;
}

// 0..1, wandering a few times a second: cheap enough for every torch every frame.
float Flicker(double seconds, float seed) {
    const double slow = ValueNoise(seconds * 6.0 + seed);
    const double quick = ValueNoise(seconds * 17.0 + seed * 1.7 + 31.0);
    return static_cast<float>(0.65 * slow + 0.35 * quick);
}

// Torches flicker out of step with each other: the seed comes from where the light is.
float FlickerSeed(Vec3 position) {
    const float n = glm::dot(position, Vec3(12.9898f, 78.233f, 37.719f));
    return std::fmod(std::abs(n), 97.0f);
}

Mat4 ViewFrom(Vec3 position, const Quat& rotation) {
    // The world is left-handed (+X right, +Y up, +Z forward); OpenGL's eye space looks down
    // -Z. Mirroring z turns one into the other, so +X stays on the right of the screen.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Vec3 WorldScale(const Mat4& model) {
    return {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
}

// How far from its middle a mesh reaches. Every shape fits in its size's box, and no corner of
// the box, however the object is scaled, turned or sheared, lies farther from the middle than
// half its three world extents together.
float BoundingRadius(Vec3 extents) {
    return 0.5f * (extents.x + extents.y + extents.z);
}

// The planes of a view-projection's frustum, each (normal, offset) facing inward and
// normalised, so a point's signed distance is dot(normal, p) + offset.
std::array<Vec4, 6> FrustumPlanes(const Mat4& clip) {
    const Mat4 rows = glm::transpose(clip);
    std::array<Vec4, 6> planes{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (Vec4& plane : planes) plane /= std::max(glm::length(Vec3(plane)), 1e-6f);
    return planes;
}

bool Sees(const std::array<Vec4, 6>& frustum, Vec3 center, float radius) {
    for (const Vec4& plane : frustum) {
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

const Camera* ChooseCamera(const Scene& scene, const GameObject*& tagged) {
    tagged = scene.FindWithTag("MainCamera");
    if (tagged) {
        const Camera* camera = tagged->GetComponent<Camera>();
        if (camera && camera->isActiveAndEnabled()) return camera;
    }
    for (const Component* component : scene.components()) {
        const Camera* camera = dynamic_cast<const Camera*>(component);
        if (camera && camera->isActiveAndEnabled()) return camera;
    }
    return nullptr;
}

}  // namespace

void RenderList::Clear() {
    for (auto& list : opaque_) list.clear();
    for (auto& list : opaqueLights_) list.clear();
    for (auto& list : opaqueDetail_) list.clear();
    for (auto& list : additive_) list.clear();
    blended_.clear();
    shadows_.clear();
    worldWidgets_.clear();
    pointLights_.clear();
    sun_.reset();
    meshCount_ = 0;
}

void RenderList::Gather(const Scene& scene, float aspect, double realSeconds) {
    Clear();
    objectCount_ = static_cast<int>(scene.objectCount());
    const GameObject* followed = ChooseView(scene, aspect);
    occluders_.BeginFrame(view_.position, followed, realSeconds);
    scene.Visit([&](GameObject& object) {
        if (!object.activeSelf()) return false;
        CollectObject(object, realSeconds);
        return true;
    });
    FinishPasses();
}

const GameObject* RenderList::ChooseView(const Scene& scene, float aspect) {
    const GameObject* tagged = nullptr;
    const Camera* camera = ChooseCamera(scene, tagged);
    // A scene with only a tagged object (or nothing at all) still gets a sensible view, with
    // the camera's default lens and colours.
    std::optional<Camera> defaults;
    if (!camera) defaults.emplace();
    const Camera& settings = camera ? *camera : *defaults;
    Vec3 position{0.0f, 6.0f, -9.0f};
    Quat rotation = LookRotation(Vec3(0.0f, 1.0f, 0.0f) - position, kUp, kIdentityRotation);
    if (camera || tagged) {
        const Transform& transform = camera ? camera->transform() : tagged->transform();
        position = transform.position();
        rotation = transform.rotation();
    }
    view_.position = position;
    view_.rotation = rotation;
    view_.view = ViewFrom(position, rotation);
    view_.projection =
        glm::perspective(glm::radians(std::clamp(settings.fieldOfView, 1.0f, 170.0f)),
                         std::max(aspect, 0.01f), std::max(settings.nearPlane, 0.001f),
                         std::max(settings.farPlane, settings.nearPlane + 0.01f));
    view_.frustum = FrustumPlanes(view_.projection * view_.view);
    view_.background = settings.background;
    view_.ambient = ToLinear(Vec3(settings.ambient));
    view_.fogColor = ToLinear(Vec3(settings.fog));
    view_.fogStart = settings.fogStart;
    view_.fogEnd = std::max(settings.fogEnd, settings.fogStart + 0.01f);
    const GameObject* followed = camera ? camera->target.get() : nullptr;
    return followed && followed->activeInHierarchy() ? followed : nullptr;
}

void RenderList::CollectObject(GameObject& object, double realSeconds) {
    bool widget = false;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const Mesh* mesh = dynamic_cast<const Mesh*>(component.get())) {
            AddMesh(object, *mesh);
        } else if (const Light* light = dynamic_cast<const Light*>(component.get())) {
            AddLight(object, *light, realSeconds);
        } else if (dynamic_cast<const Sprite*>(component.get()) ||
                   dynamic_cast<const Label*>(component.get())) {
            widget = true;
        }
    }
    if (widget && object.GetComponent<UiRect>() && !IsUnderUiRoot(object)) AddWorldWidget(object);
}

void RenderList::AddWorldWidget(const GameObject& object) {
    const UiRect& rect = *object.GetComponent<UiRect>();
    const Transform& transform = object.transform();
    Quat rotation = transform.rotation();
    // Not turned at all: nobody has aimed it, so it faces the viewer.
    if (std::abs(glm::dot(rotation, kIdentityRotation)) > kUnturned) rotation = view_.rotation;
    const Vec3 scale = transform.lossyScale();
    // Canvas y grows downward, the world's upward.
    const Mat4 placement = glm::translate(Mat4(1.0f), transform.position()) *
                           glm::mat4_cast(rotation) *
                           glm::scale(Mat4(1.0f), Vec3(scale.x, -scale.y, 1.0f));
    const Vec2 size = rect.size();
    const Vec2 anchor = CanvasAnchorFraction(rect.anchorPoint()) * size;
    const Rect card{-anchor.x, -anchor.y, size.x, size.y};
    // The card as a flat box, for the lines of sight: a bar over an enemy hides the hero too.
    const Mat4 box = glm::scale(glm::translate(placement, Vec3(card.center(), 0.0f)),
                                Vec3(card.width, card.height, 0.0f));
    worldWidgets_.push_back({&object, placement, card,
                             glm::distance(transform.position(), view_.position),
                             occluders_.Opacity(object, box)});
}

void RenderList::AddMesh(GameObject& object, const Mesh& mesh) {
    if (mesh.color.w <= 0.0f) return;
    const Shape shape = ShapeFromName(mesh.shape).value_or(Shape::Box);
    const Mat4 model = object.transform().localToWorld();
    Vec4 color = mesh.color;
    // Only solid things can hide the one the camera follows; glows never do.
    if (color.w >= kOpaqueAlpha && !mesh.emissive) {
        color.w *= occluders_.Opacity(object, glm::scale(model, mesh.size));
    }
    const MeshInstance instance{model, Vec4(mesh.size, mesh.emissive ? 1.0f : 0.0f), color};
    const Vec3 center(instance.model[3]);
    const Vec3 extents = WorldScale(instance.model) * glm::abs(mesh.size);
    // What the camera cannot see costs no vertices; its shadow on the floor may still show.
    if (Sees(view_.frustum, center, BoundingRadius(extents))) {
        ++meshCount_;
        if (color.w >= kOpaqueAlpha) {
            opaque_[ShapeIndex(shape)].push_back(instance);
        } else if (mesh.emissive) {
            additive_[ShapeIndex(shape)].push_back(instance);
        } else {
            blended_.push_back({shape, instance, glm::distance(center, view_.position)});
        }
    }
    if (!mesh.blobShadow) return;
    const float height = center.y - extents.y * 0.5f - kGroundHeight;
    const float strength =
        kShadowStrength * std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f);
    if (center.y < kGroundHeight || strength <= 0.0f) return;
    shadows_.push_back({Vec3(center.x, kGroundHeight, center.z),
                        0.5f * std::max(extents.x, extents.z) * kShadowSpread, strength});
}

void RenderList::AddLight(GameObject& object, const Light& light, double realSeconds) {
    Vec3 color = ToLinear(Vec3(light.color)) * std::max(light.intensity, 0.0f);
    if (light.kind == "directional") {
        // One sun per scene: the first one lights it.
        if (!sun_) sun_ = Sun{glm::normalize(object.transform().forward()), color};
        return;
    }
    const Vec3 position = object.transform().position();
    if (light.flicker > 0.0f) {
        color *= 1.0f - std::clamp(light.flicker, 0.0f, 1.0f) *
                            Flicker(realSeconds, FlickerSeed(position));
    }
    pointLights_.push_back({position, std::max(light.range, 0.01f), color});
}

void RenderList::FinishPasses() {
    // Nearest first, so the depth test spares the shading of whatever they hide (the floor's
    // mortar under its tiles, a wall behind a pillar).
    const Vec3 camera = view_.position;
    for (auto& list : opaque_) {
        std::sort(list.begin(), list.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return glm::distance(Vec3(a.model[3]), camera) <
                   glm::distance(Vec3(b.model[3]), camera);
        });
    }
    std::stable_sort(
        blended_.begin(), blended_.end(),
        [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
    std::stable_sort(
        worldWidgets_.begin(), worldWidgets_.end(),
        [](const WorldWidget& a, const WorldWidget& b) { return a.distance > b.distance; });
    std::stable_sort(
        pointLights_.begin(), pointLights_.end(), [&](const PointLight& a, const PointLight& b) {
            return glm::distance(a.position, camera) < glm::distance(b.position, camera);
        });
    if (pointLights_.size() > kMaxPointLights) pointLights_.resize(kMaxPointLights);
    for (int i = 0; i < kShapeCount; ++i) {
        for (const MeshInstance& instance : opaque_[i]) {
            opaqueLights_[i].push_back(LightsReaching(instance));
            opaqueDetail_[i].push_back(DetailFor(static_cast<Shape>(i), instance));
        }
    }
    for (Translucent& mesh : blended_) mesh.lights = LightsReaching(mesh.instance);
}

uint8_t RenderList::DetailFor(Shape shape, const MeshInstance& instance) const {
    // Flat faces look the same at any size.
    if (shape == Shape::Box || shape == Shape::Plane) return 0;
    const Vec3 extents = WorldScale(instance.model) * glm::abs(Vec3(instance.sizeAndEmissive));
    const float halfLength = 0.5f * std::max({extents.x, extents.y, extents.z});
    const float distance = glm::distance(Vec3(instance.model[3]), view_.position);
    // The share of half the view's height that the mesh's half length spans.
    const float onScreen = halfLength * view_.projection[1][1] / std::max(distance, 1e-3f);
    if (onScreen < kCoarsestBelow) return 2;
    return onScreen < kCoarserBelow ? 1 : 0;
}

RenderList::LightSet RenderList::LightsReaching(const MeshInstance& instance) const {
    if (instance.sizeAndEmissive.w > 0.5f) return 0;
    const float radius =
        BoundingRadius(WorldScale(instance.model) * glm::abs(Vec3(instance.sizeAndEmissive)));
    const Vec3 center(instance.model[3]);
    LightSet lights = 0;
    for (std::size_t i = 0; i < pointLights_.size(); ++i) {
        const PointLight& light = pointLights_[i];
        if (glm::distance(center, light.position) < light.range + radius) {
            lights |= static_cast<LightSet>(1u << i);
        }
    }
    return lights;
}

}  // namespace wb
