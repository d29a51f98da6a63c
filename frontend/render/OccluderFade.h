#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace wb {

class GameObject;

// Keeps the character the camera follows in sight: a solid thing standing between the
// camera and him (a pillar, a wall, an enemy) turns see-through while it hides any part of
// him, and comes back once he is clear. A thing fades whole: a mesh belongs to the nearest
// object up its hierarchy that has a collider (a pillar with its base and cap, an enemy
// with all its parts), or stands alone. Fading runs in real time, so it also settles while
// the game is paused.
class OccluderFade {
  public:
    // How much of its own opacity a thing keeps while it is fully faded.
    static constexpr float kFadedAlpha = 0.3f;
    static constexpr double kFadeSeconds = 0.2;
    // How far around the lines of sight counts as in the way: about the followed
    // character's half width, so a pillar that hides his shoulder fades too.
    static constexpr float kSightRadius = 0.3f;

    // Before a frame's meshes are asked about: where the camera is and whom it follows (null
    // for nobody). Fades move on by the real time since the last frame.
    void BeginFrame(Vec3 camera, const GameObject* followed, double realSeconds);

    // How much of its opacity a mesh keeps this frame: 1 unless its thing is fading. A
    // mesh that stands in the way starts its thing's fade from the next frame.
    // `box` is the mesh's world matrix with its size applied: it maps the unit cube
    // (-0.5..0.5) onto the mesh.
    float Opacity(const GameObject& object, const Mat4& box);

  private:
    struct Fade {
        float level = 0.0f;  // 0 solid, 1 fully faded
        bool inTheWay = false;
    };
    struct Sight {
        Vec3 from;
        Vec3 to;
    };

    void Advance(double realSeconds);
    void FindSights(Vec3 camera, const GameObject& followed);
    bool Hides(const Mat4& box) const;

    const GameObject* followed_ = nullptr;
    std::vector<Sight> sights_;
    std::unordered_map<uint64_t, Fade> fades_;  // by the thing's handle
    double lastSeconds_ = 0.0;
    bool started_ = false;
};

}  // namespace wb
