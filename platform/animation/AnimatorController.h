#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace wb {

struct AnimatorParameter {
    enum class Type { Bool, Float };

    std::string name;
    Type type = Type::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

// A test of one parameter: a bool equal to a value, a float strictly above or below one.
struct TransitionCondition {
    enum class Test { Equals, Greater, Less };

    std::size_t parameter = 0;
    Test test = Test::Equals;
    bool boolValue = false;
    float floatValue = 0.0f;
};

// An instant change of state, taken when every condition holds and, with an exit time,
// once the current state has played that share of its clip.
struct AnimatorTransition {
    std::size_t to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;     // normalized, 0..1
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    std::size_t clip = 0;
    std::vector<AnimatorTransition> transitions;  // in file order
};

// A controller as read from data/animation/<name>.json: parameters, clips and one
// layer of states. Shared, read-only, by every animator that plays it.
struct AnimatorController {
    std::string layerName = "Base Layer";
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::size_t defaultState = 0;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own

    std::optional<std::size_t> FindParameter(std::string_view name) const;
    std::optional<std::size_t> FindState(std::string_view name) const;
    const AnimationClip& ClipOf(std::size_t state) const { return clips[states[state].clip]; }
};

}  // namespace wb
