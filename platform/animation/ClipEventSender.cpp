/*
 * Sends a clip event as a message to the animated object once some component there is known to
 * have the operation, and otherwise warns and drops it. Each sender keeps its own set of reported
 * operations.
 */
#include "platform/animation/ClipEventSender.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/animation/ComponentPath.h"

namespace wb {

void ClipEventSender::Send(Component& animation, const AnimationClip& clip,
                           const ClipEvent& event) {
    if (!HasReceiver(animation, event.operation)) {
        // The insert succeeds only for a new name, so a looping clip does not repeat the warning
        // on every pass.
        if (reported_.insert(event.operation).second) {
            animation.engine().console().Warn(ComponentPath(animation) + ": clip \"" + clip.name +
                                              "\" sends \"" + event.operation +
                                              "\", which no component of \"" +
                                              animation.gameObject().name() + "\" has");
        }
        return;
    }
    animation.gameObject().SendMessage(event.operation, event.argument);
}

bool ClipEventSender::HasReceiver(const Component& animation, const std::string& operation) const {
    const auto& components = animation.gameObject().components();
    return std::any_of(components.begin(), components.end(), [&](const auto& component) {
        return component->type().FindOperation(operation) != nullptr;
    });
}

}  // namespace wb
