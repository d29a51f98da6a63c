/*
 * Samples a keyed track by blending the two keys around a time, filling only the channels the
 * track has.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace wb {

PartPose PartTrack::Sample(float time) const {
    PartPose pose;
    if (keys.empty()) return pose;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const PartKey& key) { return t < key.time; });
    const PartKey& after = next == keys.end() ? keys.back() : *next;
    const PartKey& before = next == keys.begin() ? keys.front() : *(next - 1);
    const float span = after.time - before.time;
    // Keys at 1 s and 3 s sampled at 1.5 s blend by 0.25. Outside the keys both ends are the same
    // key and the span is 0.
    const float blend = span > 0.0f ? std::clamp((time - before.time) / span, 0.0f, 1.0f) : 1.0f;
    if (rotates) pose.rotation = EulerDegrees(glm::mix(before.rotation, after.rotation, blend));
    if (moves) pose.offset = glm::mix(before.offset, after.offset, blend);
    return pose;
}

}  // namespace wb
