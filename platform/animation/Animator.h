#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipEventSender.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/animation/PartPoser.h"

namespace wb {

// Plays a controller (data/animation/<controller>.json) on its object: keeps the
// parameters, the current state of the layer and its time, sends the clips' events to
// the object's components, poses the object's parts and carries the object forward by
// the clips' root motion. The AnimationSystem advances it every frame; see Update for
// the order. A controller that does not load is reported on the console and the
// animator stays idle.
class Animator final : public Component {
  public:
    std::string controller;
    bool applyRootMotion = true;
    // A bool parameter the animator keeps itself (none when empty): true once the object
    // has moved less than a tenth of the way its clip's root motion asks for during
    // `stallSeconds` on end, as when a character runs into a wall or another body, so the
    // controller can leave the run; false again as soon as it gets on, or its clip stops
    // moving it.
    std::string stallParameter;
    float stallSeconds = 0.2f;

    // Unknown names (and a bool set on a float parameter, or the other way) are ignored,
    // with a warning once per name.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // True while the layer's current state has this name: "Base Layer.Dying", or just
    // "Dying".
    bool IsPlaying(std::string_view fullPath) const;
    // Empty while idle.
    std::string_view currentState() const;
    // Time in the current state in clip lengths (see ClipPlayback::normalizedTime).
    float normalizedTime() const;
    bool idle() const { return Loaded() == nullptr; }

    void OnCreate() override;

  private:
    friend class AnimationSystem;

    struct ParameterValue {
        bool boolValue = false;
        float floatValue = 0.0f;
    };
    // The parameters' values, inside the animator for the few a controller has: a crowd's
    // transitions read them every frame, and a block of their own is one more trip to
    // memory per character. More than that spill to the heap.
    class ParameterValues {
      public:
        void push_back(ParameterValue value) {
            if (size_ < kInside) {
                inside_[size_] = value;
            } else {
                spilled_.push_back(value);
            }
            ++size_;
        }
        ParameterValue& operator[](std::size_t i) {
            return i < kInside ? inside_[i] : spilled_[i - kInside];
        }
        const ParameterValue& operator[](std::size_t i) const {
            return i < kInside ? inside_[i] : spilled_[i - kInside];
        }

      private:
        static constexpr std::size_t kInside = 8;
        std::array<ParameterValue, kInside> inside_{};
        std::vector<ParameterValue> spilled_;
        std::size_t size_ = 0;
    };
    struct Playing {
        std::shared_ptr<const AnimatorController> controller;
        ParameterValues values;
        std::size_t state = 0;
        ClipPlayback playback;
    };

    // One frame of animation, in this order:
    //   1. the current state's time advances by `seconds`;
    //   2. the events it passed go out in time order (stopping if one switches the
    //      animator off), so a parameter they set counts in step 3;
    //   3. at most one transition is taken: from any state first, then the current
    //      state's own, in file order; the new state starts at time 0, and its events at
    //      time 0 go out on its first advance, next frame;
    //   4. the parts take the pose of the (new) current state at its time.
    // Returns the root motion of the time played: the advanced clip's speed × seconds.
    float Update(float seconds);
    // How far root motion meant to carry the object this frame; how far it got is measured
    // from where the last frame left it, so a push back by another body counts too.
    void NoteTravel(float wanted, float seconds);

    // Loaded on first use, since another component may set a parameter before this
    // one's OnCreate; null when the controller did not load.
    Playing* Loaded() const;
    Playing* Load() const;
    // The parameter's index when it exists with this type; warns once otherwise.
    std::optional<std::size_t> Parameter(std::string_view name, AnimatorParameter::Type type) const;
    void SendEvents(const std::vector<const ClipEvent*>& events, const AnimationClip& clip);
    void TakeTransition(Playing& playing);
    bool Ready(const Playing& playing, const AnimatorTransition& transition) const;
    void Enter(Playing& playing, std::size_t state);

    mutable std::optional<Playing> playing_;
    mutable bool loadTried_ = false;
    float stalledFor_ = 0.0f;
    std::optional<Vec3> lastPlace_;
    mutable std::set<std::string, std::less<>> warnedParameters_;
    ClipEventSender events_;
    PartPoser poser_;
};

}  // namespace wb
