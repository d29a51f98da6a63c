#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace wb {

// A named operation sent to the animated object when its clip passes `time`.
struct ClipEvent {
    float time = 0.0f;  // seconds into the clip
    std::string operation;
    std::optional<bool> argument;
};

// One keyed pose of a part.
struct PartKey {
    float time = 0.0f;    // seconds into the clip
    Vec3 rotation{0.0f};  // local rotation, euler degrees
    Vec3 offset{0.0f};    // from the part's rest position, in its parent's space
};

// What a track says about its part at one moment; an absent channel leaves the part at rest.
struct PartPose {
    std::optional<Quat> rotation;
    std::optional<Vec3> offset;
};

// The keyed pose of one object below the animated one ("Body/RightArm"; "." is the
// animated object itself).
struct PartTrack {
    std::string path;
    bool rotates = false;
    bool moves = false;
    std::vector<PartKey> keys;  // in time order, at least one

    // Linear between keys, held before the first and after the last. Rotations blend
    // their euler angles, so a key from 0 to 270 degrees swings the long way, as written.
    PartPose Sample(float time) const;
};

// A clip of a controller: how long it runs, whether it loops, how fast it carries its
// object forward, the events it sends and the poses it gives the object's parts.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, above 0
    bool loop = false;
    float rootMotionSpeed = 0.0f;   // units per second along the object's forward axis
    std::vector<ClipEvent> events;  // in time order
    std::vector<PartTrack> parts;
};

// A file of clips with one to play by default (for ClipAnimation).
struct ClipSet {
    std::vector<AnimationClip> clips;
    std::size_t defaultClip = 0;

    const AnimationClip& defaultClipData() const { return clips[defaultClip]; }
};

}  // namespace wb
