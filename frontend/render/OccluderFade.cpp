#include "frontend/render/OccluderFade.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/world/Collider.h"

namespace wb {
namespace {

// Where along his height the lines of sight end: shins, waist, head.
constexpr std::array<float, 3> kSightHeights{0.2f, 0.55f, 0.9f};
// Without meshes of his own, the followed object is looked at here.
constexpr float kBareSightHeight = 1.0f;

uint64_t Key(const GameObject& object) {
    const HandleId id = object.handle();
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

const GameObject& ThingOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at->GetComponent<Collider>()) return *at;
    }
    return object;
}

// Half the world box around a unit cube mapped by `box`, along each world axis.
Vec3 WorldHalfExtents(const Mat4& box) {
    return 0.5f * (glm::abs(Vec3(box[0])) + glm::abs(Vec3(box[1])) + glm::abs(Vec3(box[2])));
}

// Whether the segment passes within `margin` of the box (the unit cube mapped by `box`),
// by the slab test along the box's own axes.
bool SegmentNearBox(Vec3 from, Vec3 to, const Mat4& box, float margin) {
    std::array<Vec3, 3> axes{Vec3(box[0]), Vec3(box[1]), Vec3(box[2])};
    std::array<float, 3> half{};
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(axes[i]);
        half[i] = 0.5f * length + margin;
        if (length > 1e-6f) {
            axes[i] /= length;
        } else {
            // A flat mesh: its thin axis is the one across the other two.
            const Vec3 across = glm::cross(axes[(i + 1) % 3], axes[(i + 2) % 3]);
            if (glm::length(across) <= 1e-12f) return false;
            axes[i] = glm::normalize(across);
        }
    }
    const Vec3 toCentre = Vec3(box[3]) - from;
    const Vec3 along = to - from;
    float enter = 0.0f;
    float leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float centre = glm::dot(axes[i], toCentre);
        const float speed = glm::dot(axes[i], along);
        if (std::abs(speed) < 1e-9f) {
            if (std::abs(centre) > half[i]) return false;
            continue;
        }
        float t0 = (centre - half[i]) / speed;
        float t1 = (centre + half[i]) / speed;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

void OccluderFade::BeginFrame(Vec3 camera, const GameObject* followed, double realSeconds) {
    Advance(realSeconds);
    followed_ = followed;
    sights_.clear();
    if (followed) FindSights(camera, *followed);
}

void OccluderFade::Advance(double realSeconds) {
    const double elapsed =
        started_ ? std::clamp(realSeconds - lastSeconds_, 0.0, kFadeSeconds) : 0.0;
    started_ = true;
    lastSeconds_ = realSeconds;
    const float step = static_cast<float>(elapsed / kFadeSeconds);
    for (auto it = fades_.begin(); it != fades_.end();) {
        Fade& fade = it->second;
        fade.level =
            fade.inTheWay ? std::min(1.0f, fade.level + step) : std::max(0.0f, fade.level - step);
        const bool wasInTheWay = std::exchange(fade.inTheWay, false);
        if (!wasInTheWay && fade.level <= 0.0f) {
            it = fades_.erase(it);
        } else {
            ++it;
        }
    }
}

void OccluderFade::FindSights(Vec3 camera, const GameObject& followed) {
    // His height from his own meshes, so a tall boss and a short hero are both seen whole.
    bool any = false;
    float bottom = 0.0f;
    float top = 0.0f;
    for (const Mesh* mesh : followed.GetComponentsInChildren<Mesh>()) {
        if (!mesh->isActiveAndEnabled()) continue;
        const Mat4 box = glm::scale(mesh->transform().localToWorld(), mesh->size);
        const float centre = box[3].y;
        const float half = WorldHalfExtents(box).y;
        bottom = any ? std::min(bottom, centre - half) : centre - half;
        top = any ? std::max(top, centre + half) : centre + half;
        any = true;
    }
    const Vec3 at = followed.transform().position();
    std::vector<Vec3> points;
    if (any) {
        for (float height : kSightHeights) {
            points.emplace_back(at.x, bottom + (top - bottom) * height, at.z);
        }
    } else {
        points.push_back(at + kUp * kBareSightHeight);
    }
    for (const Vec3 point : points) {
        const Vec3 toPoint = point - camera;
        const float distance = glm::length(toPoint);
        // The line ends short of his middle, so a wall he leans against is not in the way.
        if (distance <= kSightRadius) continue;
        sights_.push_back({camera, point - toPoint / distance * kSightRadius});
    }
}

bool OccluderFade::Hides(const Mat4& box) const {
    return std::any_of(sights_.begin(), sights_.end(), [&](const Sight& sight) {
        return SegmentNearBox(sight.from, sight.to, box, kSightRadius);
    });
}

float OccluderFade::Opacity(const GameObject& object, const Mat4& box) {
    if (followed_ && IsWithin(object, *followed_)) return 1.0f;
    const uint64_t key = Key(ThingOf(object));
    if (!sights_.empty() && Hides(box)) fades_[key].inTheWay = true;
    const auto found = fades_.find(key);
    const float level = found == fades_.end() ? 0.0f : found->second.level;
    return 1.0f - (1.0f - kFadedAlpha) * level;
}

}  // namespace wb
