#include "platform/animation/AnimationDataReader.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

std::string Describe(const Json& json) {
    std::string text = json.dump();
    // Text of 40 bytes stays whole; 41 bytes are cut to 37 and three dots, which makes 40 again.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A JSON pointer one step down; names may hold '/' or '~', which pointers escape.
std::string Child(const std::string& path, std::string_view key) {
    // "Body/RightArm" becomes "Body~1RightArm", so its slash does not read as another level.
    // Working character by character keeps the '~' of an escape from being escaped again.
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return path + "/" + escaped;
}

std::string Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

// "Body/RightArm" or "." (the object itself); no empty names between slashes.
bool IsPartPath(std::string_view path) {
    // Only the form is tested, not whether such a child exists. The front() and back() calls below
    // rely on the empty test that comes before them.
    if (path == ".") return true;
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

template <class Item>
bool HasName(const std::vector<Item>& items, std::string_view name) {
    return std::any_of(items.begin(), items.end(),
                       [&](const Item& item) { return item.name == name; });
}

}  // namespace

void AnimationDataReader::Error(const std::string& path, const std::string& what) {
    // The root's pointer is the empty string, shown as "/" so the message still has a visible
    // place.
    errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
}

// Returns false only when the value is no object at all. An unknown key is recorded but still
// gives true, so the known keys get checked too; the recorded error makes the whole result null
// later.
bool AnimationDataReader::ExpectObject(const Json& json, const std::string& path,
                                       std::initializer_list<std::string_view> keys) {
    if (!json.is_object()) {
        Error(path, "expected an object, found " + Describe(json));
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            Error(Child(path, key), "unknown key (expected " + KeyList(keys) + ")");
        }
    }
    return true;
}

// The pointer leads into the given object and is valid only as long as that object is. A key whose
// value is JSON null counts as present, and it is left to the value's own reader to refuse it.
const Json* AnimationDataReader::Required(const Json& object, const std::string& path,
                                          const char* key) {
    if (!object.contains(key)) {
        Error(path, "missing " + Quoted(key));
        return nullptr;
    }
    return &object.at(key);
}

std::optional<float> AnimationDataReader::ReadNumber(const Json& json, const std::string& path) {
    if (!json.is_number()) {
        Error(path, "expected a number, found " + Describe(json));
        return std::nullopt;
    }
    // A JSON number may be too large for a float, such as 1e300, so being a number is not enough.
    const std::optional<float> value = FloatFromJson(json);
    if (!value) Error(path, "number beyond the float range: " + Describe(json));
    return value;
}

std::optional<float> AnimationDataReader::ReadTime(const Json& json, const std::string& path,
                                                   std::optional<float> length) {
    const std::optional<float> time = ReadNumber(json, path);
    // Without a length there is no range to test against. Callers pass none when the clip's length
    // was missing or bad, which is already reported, so this adds no error of its own. A time that
    // is not a number is still reported first.
    if (!time || !length) return std::nullopt;
    // Both ends are allowed: in a clip of 2 s, 0 and 2 pass and 2.1 does not.
    if (*time < 0.0f || *time > *length) {
        Error(path, "expected a time from 0 to the clip's length (" + Describe(Json(*length)) +
                        " s), found " + Describe(json));
        return std::nullopt;
    }
    return time;
}

std::optional<bool> AnimationDataReader::ReadBool(const Json& json, const std::string& path) {
    if (!json.is_boolean()) {
        Error(path, "expected true or false, found " + Describe(json));
        return std::nullopt;
    }
    return json.get<bool>();
}

std::optional<std::string> AnimationDataReader::ReadName(const Json& json,
                                                         const std::string& path) {
    // The type test has to come first, as get throws on a value that is not a string.
    if (!json.is_string() || json.get<std::string>().empty()) {
        Error(path, "expected a non-empty name, found " + Describe(json));
        return std::nullopt;
    }
    return json.get<std::string>();
}

std::optional<Vec3> AnimationDataReader::ReadVector(const Json& json, const std::string& path) {
    // The shape is checked as a whole and gives a single error, so [1, "a", null] is reported
    // once. After that only a number beyond the float range can fail, and that is reported at the
    // vector's path, not the element's.
    const bool threeNumbers =
        json.is_array() && json.size() == 3 &&
        std::all_of(json.begin(), json.end(), [](const Json& n) { return n.is_number(); });
    if (!threeNumbers) {
        Error(path, "expected three numbers [x, y, z], found " + Describe(json));
        return std::nullopt;
    }
    Vec3 vector;
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> value = ReadNumber(json[static_cast<std::size_t>(i)], path);
        if (!value) return std::nullopt;
        vector[i] = *value;
    }
    return vector;
}

std::shared_ptr<const AnimatorController> AnimationDataReader::ReadController(const Json& root) {
    if (!ExpectObject(root, "", {"parameters", "clips", "layer"})) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    if (root.contains("parameters")) ReadParameters(root.at("parameters"), *controller);
    // Clips are read before the layer because each state looks up its clip by name in this list.
    controller->clips = ReadClips(root);
    if (const Json* layer = Required(root, "", "layer")) ReadLayer(*layer, *controller);
    if (!errors_.empty()) return nullptr;
    return controller;
}

std::shared_ptr<const ClipSet> AnimationDataReader::ReadClipSet(const Json& root) {
    if (!ExpectObject(root, "", {"clips", "defaultClip"})) return nullptr;
    auto set = std::make_shared<ClipSet>();
    set->clips = ReadClips(root);
    // Runs after the clips are in, since the name is turned into a position in that list. With no
    // match the index stays 0, but the error keeps the set from being returned.
    if (const Json* name = Required(root, "", "defaultClip")) {
        if (std::optional<std::string> clip = ReadName(*name, "/defaultClip")) {
            const auto found =
                std::find_if(set->clips.begin(), set->clips.end(),
                             [&](const AnimationClip& c) { return c.name == *clip; });
            if (found == set->clips.end()) {
                Error("/defaultClip", "no clip " + Quoted(*clip) + " in /clips");
            } else {
                set->defaultClip = static_cast<std::size_t>(found - set->clips.begin());
            }
        }
    }
    if (!errors_.empty()) return nullptr;
    return set;
}

std::vector<AnimationClip> AnimationDataReader::ReadClips(const Json& root) {
    std::vector<AnimationClip> clips;
    const Json* json = Required(root, "", "clips");
    if (!json) return clips;
    // An empty object is refused as well, so a clip set that is returned has at least one clip for
    // its default index.
    if (!json->is_object() || json->empty()) {
        Error("/clips", "expected an object of clips by name, found " + Describe(*json));
        return clips;
    }
    for (const auto& [name, clip] : json->items()) {
        // A clip that failed to read is still added under its name. States that use it then find
        // it, and one mistake in a clip does not bring a "no clip" error for each of them.
        clips.push_back(ReadClip(name, clip, Child("/clips", name)));
    }
    return clips;
}

AnimationClip AnimationDataReader::ReadClip(const std::string& name, const Json& json,
                                            const std::string& path) {
    AnimationClip clip;
    clip.name = name;
    if (!ExpectObject(json, path, {"length", "loop", "rootMotionSpeed", "events", "parts"})) {
        return clip;
    }
    // Stays empty unless a usable length is read, and is passed on in that form; clip.length then
    // keeps its default while the rest of the clip is checked.
    std::optional<float> length;
    if (const Json* lengthJson = Required(json, path, "length")) {
        length = ReadNumber(*lengthJson, Child(path, "length"));
        if (length && *length <= 0.0f) {
            Error(Child(path, "length"), "a clip lasts more than 0 seconds");
            // A bad length must not serve as a limit: with -1, every event and key time in the
            // clip would be reported as out of range too.
            length.reset();
        }
    }
    if (length) clip.length = *length;
    if (json.contains("loop"))
        clip.loop = ReadBool(json.at("loop"), Child(path, "loop")).value_or(false);
    if (json.contains("rootMotionSpeed")) {
        clip.rootMotionSpeed =
            ReadNumber(json.at("rootMotionSpeed"), Child(path, "rootMotionSpeed")).value_or(0.0f);
    }
    // Events and parts come after the length because their times are checked against it.
    if (json.contains("events")) ReadEvents(json.at("events"), Child(path, "events"), length, clip);
    if (json.contains("parts")) ReadParts(json.at("parts"), Child(path, "parts"), length, clip);
    return clip;
}

void AnimationDataReader::ReadEvents(const Json& json, const std::string& path,
                                     std::optional<float> length, AnimationClip& clip) {
    if (!json.is_array()) {
        Error(path, "expected a list of events, found " + Describe(json));
        return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (auto event = ReadEvent(json[i], Child(path, i), length)) {
            clip.events.push_back(std::move(*event));
        }
    }
    // Events may be written in any order and are sorted here, so 0.5 before 0.2 is fine. The
    // stable sort keeps events of the same time in the order of the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

void AnimationDataReader::ReadParts(const Json& json, const std::string& path,
                                    std::optional<float> length, AnimationClip& clip) {
    if (!json.is_object()) {
        Error(path, "expected an object of key lists by part path, found " + Describe(json));
        return;
    }
    for (const auto& [part, keys] : json.items()) {
        if (auto track = ReadTrack(part, keys, Child(path, part), length)) {
            clip.parts.push_back(std::move(*track));
        }
    }
}

std::optional<ClipEvent> AnimationDataReader::ReadEvent(const Json& json, const std::string& path,
                                                        std::optional<float> length) {
    if (!ExpectObject(json, path, {"time", "operation", "bool"})) return std::nullopt;
    ClipEvent event;
    // Turns false when a value is there but cannot be used. Reading goes on regardless, so a bad
    // time and a bad operation are both reported in one run.
    bool complete = true;
    if (const Json* time = Required(json, path, "time")) {
        const std::optional<float> value = ReadTime(*time, Child(path, "time"), length);
        complete = complete && value;
        event.time = value.value_or(0.0f);
    }
    if (const Json* operation = Required(json, path, "operation")) {
        const std::optional<std::string> name = ReadName(*operation, Child(path, "operation"));
        complete = complete && name;
        event.operation = name.value_or("");
    }
    // Without the key the argument stays empty, which is different from an argument of false.
    if (json.contains("bool")) event.argument = ReadBool(json.at("bool"), Child(path, "bool"));
    if (!complete) return std::nullopt;
    return event;
}

std::optional<PartTrack> AnimationDataReader::ReadTrack(const std::string& part, const Json& json,
                                                        const std::string& path,
                                                        std::optional<float> length) {
    if (!IsPartPath(part)) {
        Error(path, "not a path of child names (\"Body/RightArm\") or \".\"");
        return std::nullopt;
    }
    if (!json.is_array() || json.empty()) {
        Error(path, "expected a list of keys [{\"time\", \"rotation\", \"position\"}], found " +
                        Describe(json));
        return std::nullopt;
    }
    PartTrack track;
    track.path = part;
    bool complete = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // ReadKey stands on the left of && so that it runs for each key even after one has failed.
        // The other way round, the first bad key would hide the errors of those after it.
        complete = ReadKey(json[i], Child(path, i), length, track) && complete;
    }
    if (!complete) return std::nullopt;
    return track;
}

bool AnimationDataReader::ReadKey(const Json& json, const std::string& path,
                                  std::optional<float> length, PartTrack& track) {
    if (!ExpectObject(json, path, {"time", "rotation", "position"})) return false;
    // First means that no key has been accepted yet. If the key at index 0 fails, the next one
    // takes over the role and sets the channels for the track.
    const bool first = track.keys.empty();
    const bool rotates = json.contains("rotation");
    const bool moves = json.contains("position");
    if (!rotates && !moves) {
        Error(path, "a key gives a \"rotation\", a \"position\" or both");
        return false;
    }
    if (first) {
        track.rotates = rotates;
        track.moves = moves;
    } else if (rotates != track.rotates || moves != track.moves) {
        // Sampling blends a channel between two neighbouring keys, and a key without it would hold
        // zeros, pulling the part back to rest instead of leaving it alone.
        Error(path,
              "every key of a part gives the same of \"rotation\" and \"position\" as its "
              "first key");
        return false;
    }
    PartKey key;
    const Json* time = Required(json, path, "time");
    const std::optional<float> at =
        time ? ReadTime(*time, Child(path, "time"), length) : std::nullopt;
    // Sample searches the keys with a binary search and needs them in order, and unlike events
    // they are not sorted here. Equal times pass: two keys at 1 s with different rotations make
    // the part jump at that moment.
    if (at && !first && *at < track.keys.back().time) {
        Error(Child(path, "time"), "keys go in time order; the key before is at " +
                                       Describe(Json(track.keys.back().time)));
        return false;
    }
    // A channel the key does not give gets zeros, so an empty optional here means one thing only:
    // the value was there and could not be read. The same goes for the offset.
    std::optional<Vec3> rotation =
        rotates ? ReadVector(json.at("rotation"), Child(path, "rotation")) : Vec3(0.0f);
    std::optional<Vec3> offset =
        moves ? ReadVector(json.at("position"), Child(path, "position")) : Vec3(0.0f);
    // Also reached when the clip has no usable length, as the time is then empty without a new
    // error.
    if (!at || !rotation || !offset) return false;
    key.time = *at;
    key.rotation = *rotation;
    key.offset = *offset;
    track.keys.push_back(key);
    return true;
}

void AnimationDataReader::ReadParameters(const Json& json, AnimatorController& controller) {
    if (!json.is_object()) {
        Error("/parameters",
              "expected an object of parameters by name with their default "
              "(true, false or a number), found " +
                  Describe(json));
        return;
    }
    // The JSON type of the default decides the parameter's type: true or false makes a bool, and 0
    // or 1.5 makes a float. A whole number is not taken as a bool.
    for (const auto& [name, value] : json.items()) {
        const std::string path = Child("/parameters", name);
        AnimatorParameter parameter;
        parameter.name = name;
        if (name.empty()) {
            Error(path, "a parameter needs a name");
        } else if (value.is_boolean()) {
            parameter.type = AnimatorParameter::Type::Bool;
            parameter.defaultBool = value.get<bool>();
        } else if (value.is_number()) {
            parameter.type = AnimatorParameter::Type::Float;
            parameter.defaultFloat = ReadNumber(value, path).value_or(0.0f);
        } else {
            Error(path, "expected a default of true, false or a number, found " + Describe(value));
        }
        // Added even after an error, so conditions that name this parameter do not report it as
        // missing as well.
        controller.parameters.push_back(std::move(parameter));
    }
}

void AnimationDataReader::ReadLayer(const Json& json, AnimatorController& controller) {
    const std::string path = "/layer";
    if (!ExpectObject(json, path, {"name", "defaultState", "states", "transitions"})) return;
    if (json.contains("name")) {
        // A name that cannot be read leaves the controller's own default in place.
        controller.layerName =
            ReadName(json.at("name"), Child(path, "name")).value_or(controller.layerName);
    }
    // States go in before the default state and the transitions, which both look up state names in
    // the controller.
    if (const Json* states = Required(json, path, "states")) {
        ReadStates(*states, Child(path, "states"), controller);
    }
    if (const Json* initial = Required(json, path, "defaultState")) {
        controller.defaultState =
            ReadStateName(*initial, Child(path, "defaultState"), controller).value_or(0);
    }
    if (!json.contains("transitions")) return;
    const Json& transitions = json.at("transitions");
    const std::string transitionsPath = Child(path, "transitions");
    if (!transitions.is_array()) {
        Error(transitionsPath, "expected a list of transitions");
        return;
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        auto read = ReadTransition(transitions[i], Child(transitionsPath, i), controller);
        if (!read) continue;
        // An empty "from" can only mean the any-state here, because a transition whose source was
        // not found came back as nothing and was skipped above. A given index comes from a lookup
        // in this same state list, so it is in range.
        if (read->from) {
            controller.states[*read->from].transitions.push_back(std::move(read->transition));
        } else {
            controller.anyStateTransitions.push_back(std::move(read->transition));
        }
    }
}

void AnimationDataReader::ReadStates(const Json& json, const std::string& path,
                                     AnimatorController& controller) {
    if (!json.is_array() || json.empty()) {
        Error(path, "expected a list of states [{\"name\", \"clip\"}], found " + Describe(json));
        return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string statePath = Child(path, i);
        if (!ExpectObject(json[i], statePath, {"name", "clip"})) continue;
        AnimatorState state;
        if (const Json* name = Required(json[i], statePath, "name")) {
            state.name = ReadName(*name, Child(statePath, "name")).value_or("");
        }
        // This name is reserved: as a transition's "from" it means any state, so a state called
        // that could not be told apart from it.
        if (state.name == kAnyState) {
            // An unread name is stored as "" and has been reported already. Leaving it out of the
            // duplicate test keeps two such states from being called duplicates of each other.
            Error(Child(statePath, "name"), Quoted(kAnyState) + " is not a state's name");
        } else if (!state.name.empty() && HasName(controller.states, state.name)) {
            Error(Child(statePath, "name"),
                  "a state named " + Quoted(state.name) + " is already in the layer");
        }
        if (const Json* clip = Required(json[i], statePath, "clip")) {
            const std::string clipPath = Child(statePath, "clip");
            if (std::optional<std::string> clipName = ReadName(*clip, clipPath)) {
                const auto found =
                    std::find_if(controller.clips.begin(), controller.clips.end(),
                                 [&](const AnimationClip& c) { return c.name == *clipName; });
                if (found == controller.clips.end()) {
                    Error(clipPath, "no clip " + Quoted(*clipName) + " in /clips");
                } else {
                    state.clip = static_cast<std::size_t>(found - controller.clips.begin());
                }
            }
        }
        // Added despite errors in its name or clip, so transitions to and from it can still be
        // resolved and checked.
        controller.states.push_back(std::move(state));
    }
}

// Gives the state's index, or nothing once an error is recorded, whether the value is no name or
// the name is unknown. It needs the states to be read already.
std::optional<std::size_t> AnimationDataReader::ReadStateName(
    const Json& json, const std::string& path, const AnimatorController& controller) {
    const std::optional<std::string> name = ReadName(json, path);
    if (!name) return std::nullopt;
    const std::optional<std::size_t> state = controller.FindState(*name);
    if (!state) Error(path, "no state " + Quoted(*name) + " in /layer/states");
    return state;
}

std::optional<AnimationDataReader::ReadTransitionResult> AnimationDataReader::ReadTransition(
    const Json& json, const std::string& path, const AnimatorController& controller) {
    if (!ExpectObject(json, path,
                      {"from", "to", "conditions", "exitTime", "canTransitionToSelf"})) {
        return std::nullopt;
    }
    // Comparing against this count later shows whether reading this transition added errors: 3
    // before and 5 after means two of its parts were bad, and it is dropped.
    const std::size_t errorsBefore = errors_.size();
    ReadTransitionResult result;
    if (const Json* from = Required(json, path, "from")) {
        // The any-state leaves "from" empty. A value that is not a string goes to ReadStateName
        // too, which reports it.
        if (!from->is_string() || from->get<std::string>() != kAnyState) {
            result.from = ReadStateName(*from, Child(path, "from"), controller);
        }
    }
    if (const Json* to = Required(json, path, "to")) {
        result.transition.to = ReadStateName(*to, Child(path, "to"), controller).value_or(0);
    }
    if (json.contains("conditions")) {
        const Json& conditions = json.at("conditions");
        const std::string conditionsPath = Child(path, "conditions");
        if (!conditions.is_array()) Error(conditionsPath, "expected a list of conditions");
        // The array test is part of the loop condition, so a value of the wrong type gives its one
        // error and no elements are read from it.
        for (std::size_t i = 0; conditions.is_array() && i < conditions.size(); ++i) {
            if (auto condition =
                    ReadCondition(conditions[i], Child(conditionsPath, i), controller)) {
                result.transition.conditions.push_back(*condition);
            }
        }
    }
    if (json.contains("exitTime")) {
        const std::string exitPath = Child(path, "exitTime");
        result.transition.exitTime = ReadNumber(json.at("exitTime"), exitPath);
        const std::optional<float> exit = result.transition.exitTime;
        // Both ends are valid. In a clip of 2 s, 0.75 stands for 1.5 s.
        if (exit && (*exit < 0.0f || *exit > 1.0f)) {
            Error(exitPath, "an exit time is a share of the clip from 0 to 1, found " +
                                Describe(json.at("exitTime")));
        }
    }
    if (json.contains("canTransitionToSelf")) {
        result.transition.canTransitionToSelf =
            ReadBool(json.at("canTransitionToSelf"), Child(path, "canTransitionToSelf"))
                .value_or(false);
    }
    const bool readCleanly = errors_.size() == errorsBefore;
    // Asked only if all else was read without errors. A list whose single condition was bad is
    // empty by now, and would otherwise be reported a second time as having no conditions.
    if (readCleanly && result.transition.conditions.empty() && !json.contains("exitTime")) {
        Error(path, "a transition needs \"conditions\" or an \"exitTime\"");
    }
    // Counts again, as the check just above may have added an error.
    if (errors_.size() != errorsBefore) return std::nullopt;
    return result;
}

std::optional<TransitionCondition> AnimationDataReader::ReadCondition(
    const Json& json, const std::string& path, const AnimatorController& controller) {
    if (!ExpectObject(json, path, {"parameter", "equals", "greater", "less"})) return std::nullopt;
    const int tests = static_cast<int>(json.contains("equals")) +
                      static_cast<int>(json.contains("greater")) +
                      static_cast<int>(json.contains("less"));
    // No test and several tests are both refused: "greater" together with "less" adds up to 2, so
    // a range cannot be written as one condition.
    if (tests != 1) {
        Error(path,
              "a condition has one test: \"equals\" for a bool parameter, \"greater\" or "
              "\"less\" for a float one");
        return std::nullopt;
    }
    const Json* parameterName = Required(json, path, "parameter");
    if (!parameterName) return std::nullopt;
    const std::string parameterPath = Child(path, "parameter");
    const std::optional<std::string> name = ReadName(*parameterName, parameterPath);
    if (!name) return std::nullopt;
    const std::optional<std::size_t> parameter = controller.FindParameter(*name);
    if (!parameter) {
        Error(parameterPath, "no parameter " + Quoted(*name) + " in /parameters");
        return std::nullopt;
    }
    TransitionCondition condition;
    condition.parameter = *parameter;
    // The parameter's type decides which tests are allowed, which is why it is looked up before
    // the test is read.
    const bool isBool = controller.parameters[*parameter].type == AnimatorParameter::Type::Bool;
    if (json.contains("equals")) {
        if (!isBool) {
            Error(Child(path, "equals"), Quoted(*name) +
                                             " is a float: test it with \"greater\" "
                                             "or \"less\"");
            return std::nullopt;
        }
        const std::optional<bool> value = ReadBool(json.at("equals"), Child(path, "equals"));
        if (!value) return std::nullopt;
        condition.boolValue = *value;
        return condition;
    }
    // Exactly one test is present and "equals" has returned by now, so without "greater" it has to
    // be "less".
    const char* key = json.contains("greater") ? "greater" : "less";
    if (isBool) {
        Error(Child(path, key), Quoted(*name) + " is a bool: test it with \"equals\"");
        return std::nullopt;
    }
    const std::optional<float> value = ReadNumber(json.at(key), Child(path, key));
    if (!value) return std::nullopt;
    condition.test = json.contains("greater") ? TransitionCondition::Test::Greater
                                              : TransitionCondition::Test::Less;
    condition.floatValue = *value;
    return condition;
}

}  // namespace wb
