/*
 * Poses an object's parts from a clip's tracks. Each path is looked up once and cached with its
 * rest pose; every Apply then poses the keyed parts and hands the others an empty pose, which
 * returns them to rest.
 */
#include "platform/animation/PartPoser.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/animation/ComponentPath.h"

namespace wb {

void PartPoser::Apply(const Component& animation, const AnimationClip& clip, float time) {
    std::vector<bool> keyed(parts_.size(), false);
    for (const PartTrack& track : clip.parts) {
        const std::size_t part = Resolve(animation, track.path);
        // Resolve may have appended a part, so the flags must grow before they are indexed.
        keyed.resize(parts_.size(), false);
        keyed[part] = true;
        Pose(parts_[part], track.Sample(time));
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!keyed[i]) Pose(parts_[i], {});
    }
}

std::size_t PartPoser::Resolve(const Component& animation, const std::string& path) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].path == path) return i;
    }
    Part part;
    part.path = path;
    GameObject& root = animation.gameObject();
    Transform* found = path == "." ? &root.transform() : root.transform().Find(path);
    // The rest pose is captured here, before the first write to the part. A missing part is cached
    // as well, with an empty object, so neither the search nor the warning repeats; a child added
    // under that path later is not picked up.
    if (found) {
        part.object = Ref<GameObject>(found->gameObject());
        part.restPosition = found->localPosition();
        part.restRotation = found->localRotation();
    } else {
        root.engine().console().Warn(ComponentPath(animation) + ": no part \"" + path +
                                     "\" below \"" + root.name() + "\" to pose");
    }
    parts_.push_back(std::move(part));
    return parts_.size() - 1;
}

void PartPoser::Pose(Part& part, const PartPose& pose) {
    if (!part.object) return;
    Transform& transform = part.object->transform();
    // If an earlier clip rotated the part and this pose has no rotation, the rest rotation is
    // written once and the flag clears; from then on the channel is left alone.
    if (pose.rotation || part.rotated) {
        const Quat rotation = pose.rotation.value_or(part.restRotation);
        // An unchanged transform keeps its version, so services do not re-sync still parts.
        if (transform.localRotation() != rotation) transform.SetLocalRotation(rotation);
        part.rotated = pose.rotation.has_value();
    }
    if (pose.offset || part.moved) {
        const Vec3 position = part.restPosition + pose.offset.value_or(Vec3(0.0f));
        if (transform.localPosition() != position) transform.SetLocalPosition(position);
        part.moved = pose.offset.has_value();
    }
}

}  // namespace wb
