/*
 * Runs the state machine of one animated object: the first call that needs the controller loads it
 * into playing_, and later calls work on that same state. Other components write parameters
 * through SetBool and SetFloat, NoteTravel writes the stall parameter the same way, and Ready
 * tests them when Update looks for a transition. While the controller has not loaded, the setters
 * do nothing and the getters answer false, 0 or an empty name, so callers need no check of their
 * own.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ComponentPath.h"

namespace wb {

void Animator::OnCreate() {
    engine().system<AnimationSystem>().Register(*this);
    Loaded();  // reports a broken controller while the scene loads
}

// A load is tried once, whether it works or not. After a failure this returns null without reading
// or reporting again, and a change of `controller` after the first try has no effect.
Animator::Playing* Animator::Loaded() const {
    if (!loadTried_) return Load();
    return playing_ ? &*playing_ : nullptr;
}

Animator::Playing* Animator::Load() const {
    loadTried_ = true;
    Console& console = engine().console();
    if (controller.empty()) {
        console.Error(ComponentPath(*this) + ": no controller to play");
        return nullptr;
    }
    const auto& loaded = engine().system<AnimationSystem>().library().Controller(controller);
    if (!loaded.data) {
        for (const std::string& error : loaded.errors) console.Error(error);
        console.Error(ComponentPath(*this) + ": controller \"" + controller +
                      "\" did not load; the animator stays idle");
        return nullptr;
    }
    // Built first and moved in: clang cannot default-construct, through std::optional, a
    // nested class whose members have initializers (the fuzz build uses clang).
    Playing& playing = playing_.emplace(Playing{});
    // Holding the shared controller keeps its clips alive, which the playback needs because it
    // points at one of them.
    playing.controller = loaded.data;
    // The values are appended in the order of the controller's parameters, so one index serves for
    // both lists; the conditions in Ready rely on that.
    for (const AnimatorParameter& parameter : loaded.data->parameters) {
        playing.values.push_back({parameter.defaultBool, parameter.defaultFloat});
    }
    playing.state = loaded.data->defaultState;
    playing.playback.Start(loaded.data->ClipOf(playing.state));
    return &playing;
}

std::optional<std::size_t> Animator::Parameter(std::string_view name,
                                               AnimatorParameter::Type type) const {
    const Playing* playing = Loaded();
    if (!playing) return std::nullopt;  // the failed load has been reported
    const std::optional<std::size_t> index = playing->controller->FindParameter(name);
    if (index && playing->controller->parameters[*index].type == type) return index;
    // The set holds the name alone, so a name asked for first as a bool and then as a float, and
    // wrong both times, is reported only once.
    if (warnedParameters_.insert(std::string(name)).second) {
        const char* wanted = type == AnimatorParameter::Type::Bool ? "bool" : "float";
        engine().console().Warn(ComponentPath(*this) + ": controller \"" + controller +
                                "\" has no " + wanted + " parameter \"" + std::string(name) +
                                "\"; ignored");
    }
    return std::nullopt;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto index = Parameter(name, AnimatorParameter::Type::Bool)) {
        // An index is returned only when the controller has loaded, so playing_ holds a value here
        // and in the three methods below.
        playing_->values[*index].boolValue = value;
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto index = Parameter(name, AnimatorParameter::Type::Float)) {
        playing_->values[*index].floatValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto index = Parameter(name, AnimatorParameter::Type::Bool);
    return index && playing_->values[*index].boolValue;
}

float Animator::GetFloat(std::string_view name) const {
    const auto index = Parameter(name, AnimatorParameter::Type::Float);
    return index ? playing_->values[*index].floatValue : 0.0f;
}

// Strips the layer's name only when a dot follows it: with the layer "Base Layer", "Base
// Layer.Dying" has its dot at index 10 and is compared as "Dying". Any other text is compared
// whole. The early return while idle matters, since an empty name would otherwise equal the empty
// currentState.
bool Animator::IsPlaying(std::string_view fullPath) const {
    const Playing* playing = Loaded();
    if (!playing) return false;
    const std::string& layer = playing->controller->layerName;
    std::string_view state = fullPath;
    if (fullPath.size() > layer.size() && fullPath.substr(0, layer.size()) == layer &&
        fullPath[layer.size()] == '.') {
        state = fullPath.substr(layer.size() + 1);
    }
    return state == currentState();
}

std::string_view Animator::currentState() const {
    const Playing* playing = Loaded();
    return playing ? std::string_view(playing->controller->states[playing->state].name)
                   : std::string_view();
}

float Animator::normalizedTime() const {
    const Playing* playing = Loaded();
    return playing ? playing->playback.normalizedTime() : 0.0f;
}

float Animator::Update(float seconds) {
    Playing* playing = Loaded();
    if (!playing) return 0.0f;
    // Kept from before the transition, because Enter points the playback at another clip. With a
    // speed of 3 and a step of 0.02 s the result is 0.06, even if the state entered stands still.
    const AnimationClip& played = *playing->playback.clip();
    std::vector<const ClipEvent*> passed;
    playing->playback.Advance(seconds, passed);
    SendEvents(passed, played);
    // An event's receiver may have switched the animator off; then no transition is taken, no part
    // is posed and no root motion is reported.
    if (!isActiveAndEnabled()) return 0.0f;
    TakeTransition(*playing);
    // Asks the playback for its clip again instead of using `played`, since the transition may
    // have changed it.
    poser_.Apply(*this, *playing->playback.clip(), playing->playback.clipTime());
    return played.rootMotionSpeed * seconds;
}

// Compares the horizontal distance since the last call with the distance wanted; height is left
// out, so falling does not count as getting on. The first call has no earlier place and counts as
// having travelled all the way. With stallSeconds at 0.25 and frames of 0.125 s, the second
// stalled frame in a row sets the parameter.
void Animator::NoteTravel(float wanted, float seconds) {
    if (stallParameter.empty()) return;
    const Vec3 place = transform().position();
    const float travelled =
        lastPlace_ ? glm::length(Vec2(place.x - lastPlace_->x, place.z - lastPlace_->z)) : wanted;
    lastPlace_ = place;
    // Under a tenth of the way counts as standing still.
    constexpr float kStallFraction = 0.1f;
    const bool stalled = wanted > 0.0f && travelled < kStallFraction * wanted;
    stalledFor_ = stalled ? stalledFor_ + seconds : 0.0f;
    // Written on every call, so a value another component gives this parameter lasts only until
    // the next one.
    SetBool(stallParameter, stalled && stalledFor_ >= stallSeconds);
}

void Animator::SendEvents(const std::vector<const ClipEvent*>& events, const AnimationClip& clip) {
    for (const ClipEvent* event : events) {
        // Tested before each event, since the receiver of the one before may have switched the
        // animator off.
        if (!isActiveAndEnabled()) return;
        events_.Send(*this, clip, *event);
    }
}

void Animator::TakeTransition(Playing& playing) {
    const AnimatorController& played = *playing.controller;
    for (const AnimatorTransition& transition : played.anyStateTransitions) {
        // Without this, a transition whose conditions stay true would enter its own target again
        // every frame and hold that clip at its start.
        if (transition.to == playing.state && !transition.canTransitionToSelf) continue;
        if (Ready(playing, transition)) {
            Enter(playing, transition.to);
            // Enter has changed playing.state, so going on would test the new state's transitions
            // in the same frame.
            return;
        }
    }
    for (const AnimatorTransition& transition : played.states[playing.state].transitions) {
        if (Ready(playing, transition)) {
            Enter(playing, transition.to);
            return;
        }
    }
}

// Every condition must hold; a transition with neither conditions nor an exit time is ready at
// once.
bool Animator::Ready(const Playing& playing, const AnimatorTransition& transition) const {
    // Normalized time is not wrapped, so an exit time of 0.9 on a looping clip is unmet at 0.85
    // and stays met from 0.9 on, also at 1.2 in the second pass.
    if (transition.exitTime && playing.playback.normalizedTime() < *transition.exitTime) {
        return false;
    }
    for (const TransitionCondition& condition : transition.conditions) {
        const ParameterValue& value = playing.values[condition.parameter];
        switch (condition.test) {
            case TransitionCondition::Test::Equals:
                if (value.boolValue != condition.boolValue) return false;
                break;
            case TransitionCondition::Test::Greater:
                // The negated comparison makes a NaN value fail the test, here and for Less; a
                // plain <= would let it through.
                if (!(value.floatValue > condition.floatValue)) return false;
                break;
            case TransitionCondition::Test::Less:
                if (!(value.floatValue < condition.floatValue)) return false;
                break;
        }
    }
    return true;
}

// Restarts the clip even when `state` is the current one, which is how a transition to itself
// replays it.
void Animator::Enter(Playing& playing, std::size_t state) {
    playing.state = state;
    playing.playback.Start(playing.controller->ClipOf(state));
}

}  // namespace wb

using wb::Animator;

WB_COMPONENT(Animator) {
    type.Field("controller", &Animator::controller)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("stallParameter", &Animator::stallParameter)
        .Field("stallSeconds", &Animator::stallSeconds)
        .Positive();
}
