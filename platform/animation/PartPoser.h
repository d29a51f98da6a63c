#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationClip.h"

namespace wb {

class Component;
class GameObject;

// Gives the parts of an animated object the poses of its clip, so the renderer shows
// the swing of an arm or the slide of a gate. Each part's rest pose is remembered the
// first time it is posed: offsets are added to it, and a part (or a channel of one) that
// an earlier clip keyed and the current one does not goes back to it. Channels no clip
// keys are never written, so other code may move them.
class PartPoser {
  public:
    // Poses the parts of `animation`'s object for `clip` at `time`. A part that is not
    // there is reported once.
    void Apply(const Component& animation, const AnimationClip& clip, float time);

  private:
    struct Part {
        std::string path;
        Ref<GameObject> object;  // empty when there is no such part
        Vec3 restPosition{0.0f};
        Quat restRotation = kIdentityRotation;
        bool rotated = false;  // away from rest
        bool moved = false;
    };

    std::size_t Resolve(const Component& animation, const std::string& path);
    static void Pose(Part& part, const PartPose& pose);

    std::vector<Part> parts_;
};

}  // namespace wb
