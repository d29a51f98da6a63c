#pragma once

#include <set>
#include <string>

#include "platform/animation/AnimationClip.h"

namespace wb {

class Component;

// Delivers clip events: the operation goes to every component of the animated object
// that has it (with the event's bool, if any). An operation no component there has is
// most likely a typing error in the data, so it is reported, once per operation.
class ClipEventSender {
  public:
    void Send(Component& animation, const AnimationClip& clip, const ClipEvent& event);

  private:
    bool HasReceiver(const Component& animation, const std::string& operation) const;

    std::set<std::string, std::less<>> reported_;
};

}  // namespace wb
