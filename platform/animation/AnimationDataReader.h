#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonFile.h"
#include "platform/animation/AnimatorController.h"

namespace wb {

// Reads animation data, checking everything it says. Each mistake is kept as
// "<file>: <JSON path>: what is wrong", and a file with any mistake yields nothing.
//
// A controller (data/animation/<name>.json):
//   {"parameters": {"Dead": false, "Speed": 0},   // the default's type is the parameter's
//    "clips": {
//      "Attack": {"length": 0.6, "loop": false, "rootMotionSpeed": 0,
//                 "events": [{"time": 0.2, "operation": "SlashBegin", "bool": true}],
//                 "parts": {"Body/RightArm": [{"time": 0, "rotation": [0, 0, 0]},
//                                             {"time": 0.3, "rotation": [-90, 0, 0],
//                                              "position": [0, 0, 0.2]}]}}},
//    "layer": {"name": "Base Layer", "defaultState": "Idle",
//              "states": [{"name": "Idle", "clip": "Idle"}],
//              "transitions": [
//                {"from": "Attack", "to": "Idle", "exitTime": 1},
//                {"from": "Any State", "to": "Dying", "canTransitionToSelf": false,
//                 "conditions": [{"parameter": "Dead", "equals": true}]},
//                {"from": "Idle", "to": "Run",
//                 "conditions": [{"parameter": "Speed", "greater": 0.1}]}]}}
// Times are seconds into the clip; "position" is an offset from the part's rest position,
// "rotation" its local rotation in euler degrees. Every key of a part gives the same
// channels.
//
// A clip file for ClipAnimation: {"defaultClip": "Open", "clips": {"Open": {...}}}; its
// part "." is the animated object itself.
class AnimationDataReader {
  public:
    static constexpr std::string_view kAnyState = "Any State";

    // `file` names the file in messages ("data/animation/Hero.json").
    explicit AnimationDataReader(std::string file) : file_(std::move(file)) {}

    std::shared_ptr<const AnimatorController> ReadController(const Json& root);
    std::shared_ptr<const ClipSet> ReadClipSet(const Json& root);
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    struct ReadTransitionResult {
        std::optional<std::size_t> from;  // empty: from any state
        AnimatorTransition transition;
    };

    void Error(const std::string& path, const std::string& what);
    bool ExpectObject(const Json& json, const std::string& path,
                      std::initializer_list<std::string_view> keys);
    const Json* Required(const Json& object, const std::string& path, const char* key);
    std::optional<float> ReadNumber(const Json& json, const std::string& path);
    std::optional<float> ReadTime(const Json& json, const std::string& path,
                                  std::optional<float> length);
    std::optional<bool> ReadBool(const Json& json, const std::string& path);
    std::optional<std::string> ReadName(const Json& json, const std::string& path);
    std::optional<Vec3> ReadVector(const Json& json, const std::string& path);

    std::vector<AnimationClip> ReadClips(const Json& root);
    AnimationClip ReadClip(const std::string& name, const Json& json, const std::string& path);
    void ReadEvents(const Json& json, const std::string& path, std::optional<float> length,
                    AnimationClip& clip);
    void ReadParts(const Json& json, const std::string& path, std::optional<float> length,
                   AnimationClip& clip);
    std::optional<ClipEvent> ReadEvent(const Json& json, const std::string& path,
                                       std::optional<float> length);
    std::optional<PartTrack> ReadTrack(const std::string& part, const Json& json,
                                       const std::string& path, std::optional<float> length);
    bool ReadKey(const Json& json, const std::string& path, std::optional<float> length,
                 PartTrack& track);

    void ReadParameters(const Json& json, AnimatorController& controller);
    void ReadLayer(const Json& json, AnimatorController& controller);
    void ReadStates(const Json& json, const std::string& path, AnimatorController& controller);
    std::optional<std::size_t> ReadStateName(const Json& json, const std::string& path,
                                             const AnimatorController& controller);
    std::optional<ReadTransitionResult> ReadTransition(const Json& json, const std::string& path,
                                                       const AnimatorController& controller);
    std::optional<TransitionCondition> ReadCondition(const Json& json, const std::string& path,
                                                     const AnimatorController& controller);

    std::string file_;
    std::vector<std::string> errors_;
};

}  // namespace wb
