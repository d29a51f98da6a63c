/*
 * Maps actions to the keys and pad buttons that trigger them, and answers lookups in both
 * directions. The table starts as a copy of Defaults and is changed by BindKey and BindButton,
 * which refuse a name another action holds, or by Load, which takes stored lists and then settles
 * clashes. Names are compared as exact text, and Save writes the lists back under the store keys
 * that Load reads.
 */
#include "platform/ui/InputBindings.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "platform/Console.h"
#include "platform/save/PreferenceStore.h"

namespace wb {
namespace {

// A name must be spelled exactly as here to be bound or loaded; "F3" and "F11" are absent, so
// BindKey refuses them.
constexpr std::string_view kKeyNames[] = {
    "A",        "B",        "C",      "D",          "E",           "F",         "G",
    "H",        "I",        "J",      "K",          "L",           "M",         "N",
    "O",        "P",        "Q",      "R",          "S",           "T",         "U",
    "V",        "W",        "X",      "Y",          "Z",           "0",         "1",
    "2",        "3",        "4",      "5",          "6",           "7",         "8",
    "9",        "Space",    "Return", "Escape",     "Tab",         "Backspace", "Up",
    "Down",     "Left",     "Right",  ";",          "'",           ",",         ".",
    "/",        "[",        "]",      "-",          "=",           "`",         "\\",
    "F1",       "F2",       "F4",     "F5",         "F6",          "F7",        "F8",
    "F9",       "F10",      "F12",    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl",
    "Left Alt", "Right Alt"};

// Kept apart from the keys because names overlap: by default "A" is the key for MoveLeft and the
// button for Attack.
constexpr std::string_view kButtonNames[] = {"A",    "B",  "X",    "Y",    "LB",    "RB", "Start",
                                             "Back", "Up", "Down", "Left", "Right", "LS", "RS"};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    // The <= makes an empty text, or the end after a trailing comma, yield one empty name, which
    // Load then rejects as unknown. For "W,Up" the first turn takes "W" and sets start to 2; the
    // second finds no comma, takes "Up" and sets start to 5, past the size of 4.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        names.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

}  // namespace

InputBindings::InputBindings() : bindings_(Defaults()) {}

// Load looks up defaults by position in bindings_, so both lists must keep the same order. No key
// or button may appear under two actions here, since falling back to a default is how Load ends a
// clash.
const std::vector<InputBindings::Binding>& InputBindings::Defaults() {
    static const std::vector<Binding> defaults = {
        {"MoveUp", {"W", "Up"}, {"Up"}},       {"MoveDown", {"S", "Down"}, {"Down"}},
        {"MoveLeft", {"A", "Left"}, {"Left"}}, {"MoveRight", {"D", "Right"}, {"Right"}},
        {"Attack", {"J", "Space"}, {"A"}},     {"Skill1", {"1", "K"}, {"X"}},
        {"Skill2", {"2", "L"}, {"Y"}},         {"Skill3", {"3", ";"}, {"B"}},
        {"HealthPotion", {"Q"}, {"LB"}},       {"PowerPotion", {"E"}, {"RB"}},
        {"Pause", {"Escape"}, {"Start"}},      {"Attributes", {"Tab", "C"}, {"Back"}},
    };
    return defaults;
}

bool InputBindings::IsKeyName(std::string_view key) {
    return std::find(std::begin(kKeyNames), std::end(kKeyNames), key) != std::end(kKeyNames);
}

bool InputBindings::IsButtonName(std::string_view button) {
    return std::find(std::begin(kButtonNames), std::end(kButtonNames), button) !=
           std::end(kButtonNames);
}

// A name not in the table comes back unchanged. The short forms are not key names themselves:
// IsKeyName("Esc") is false.
std::string InputBindings::ShortName(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"Escape", "Esc"},        {"Return", "Enter"},       {"Backspace", "Bksp"},
        {"Left Shift", "LShift"}, {"Right Shift", "RShift"}, {"Left Ctrl", "LCtrl"},
        {"Right Ctrl", "RCtrl"},  {"Left Alt", "LAlt"},      {"Right Alt", "RAlt"}};
    for (const auto& [longName, shortName] : kShort) {
        if (name == longName) return std::string(shortName);
    }
    return std::string(name);
}

// Null for an unknown action. The pointer leads into bindings_, so it must not be kept across a
// change of that vector.
const InputBindings::Binding* InputBindings::Find(std::string_view action) const {
    const auto found =
        std::find_if(bindings_.begin(), bindings_.end(),
                     [&](const Binding& binding) { return binding.action == action; });
    return found == bindings_.end() ? nullptr : &*found;
}

InputBindings::Binding* InputBindings::FindMutable(std::string_view action) {
    // The cast is sound because this method is not const, so the binding it reaches is not either.
    return const_cast<Binding*>(std::as_const(*this).Find(action));
}

std::optional<std::string> InputBindings::ActionOfKey(std::string_view key) const {
    for (const Binding& binding : bindings_) {
        if (std::find(binding.keys.begin(), binding.keys.end(), key) != binding.keys.end()) {
            return binding.action;
        }
    }
    return std::nullopt;
}

std::optional<std::string> InputBindings::ActionOfButton(std::string_view button) const {
    for (const Binding& binding : bindings_) {
        if (std::find(binding.buttons.begin(), binding.buttons.end(), button) !=
            binding.buttons.end()) {
            return binding.action;
        }
    }
    return std::nullopt;
}

// The first name in the list stands for the action: "W" for MoveUp by default. An unknown action
// or an empty list gives an empty string.
std::string InputBindings::KeyOf(std::string_view action) const {
    const Binding* binding = Find(action);
    return binding && !binding->keys.empty() ? binding->keys.front() : std::string();
}

std::string InputBindings::ButtonOf(std::string_view action) const {
    const Binding* binding = Find(action);
    return binding && !binding->buttons.empty() ? binding->buttons.front() : std::string();
}

// Empty on success; otherwise the name that stood in the way: the unknown action, the unknown key,
// or the action that owns the key. With the defaults, binding Attack to "K" returns "Skill1" and
// changes nothing.
std::optional<std::string> InputBindings::BindKey(std::string_view action, std::string_view key) {
    Binding* binding = FindMutable(action);
    if (!binding) return std::string(action);
    if (!IsKeyName(key)) return std::string(key);
    const std::optional<std::string> owner = ActionOfKey(key);
    if (owner && *owner != action) return owner;
    // The whole list is replaced, so binding MoveUp to "Up", which it already has, drops "W".
    binding->keys = {std::string(key)};
    return std::nullopt;
}

// Follows the same rules as BindKey, but only buttons are checked for an owner.
std::optional<std::string> InputBindings::BindButton(std::string_view action,
                                                     std::string_view button) {
    Binding* binding = FindMutable(action);
    if (!binding) return std::string(action);
    if (!IsButtonName(button)) return std::string(button);
    const std::optional<std::string> owner = ActionOfButton(button);
    if (owner && *owner != action) return owner;
    binding->buttons = {std::string(button)};
    return std::nullopt;
}

// All stored lists are read before any clash is judged. If Attack is stored as "K" and Skill1 as
// "J", checking during the read would set Attack against Skill1's default "K" and refuse a valid
// swap.
void InputBindings::Load(const PreferenceStore& store, Console& console) {
    Reset();
    struct Stored {
        std::string key;  // "Keys.Attack"
        std::string text;
        std::size_t binding;
        // Points at either the keys or the buttons of a binding, so one loop serves both.
        std::vector<std::string> Binding::*names;
    };
    std::vector<Stored> stored;
    for (std::size_t index = 0; index < bindings_.size(); ++index) {
        Binding& binding = bindings_[index];
        for (const auto& [prefix, names, known] :
             {std::tuple{"Keys.", &Binding::keys, &IsKeyName},
              std::tuple{"Buttons.", &Binding::buttons, &IsButtonName}}) {
            const std::string key = prefix + binding.action;
            if (!store.HasKey(key)) continue;
            const std::string text = store.GetString(key, "");
            std::vector<std::string> read = Split(text);
            // One unknown name rejects the whole list, and the binding keeps what it had.
            if (!std::all_of(read.begin(), read.end(), known)) {
                console.Warn("settings: " + key + " \"" + text +
                             "\" names no known key or button; keeping " + Join(binding.*names));
                continue;
            }
            binding.*names = std::move(read);
            stored.push_back({key, text, index, names});
        }
    }
    // Two actions on one key: the stored one of them goes back to its default, until none
    // clash (the defaults never do).
    for (bool clash = true; clash;) {
        // Each pass settles at most one clash and starts over, because a restored default can
        // clash anew. Say Attack is stored as "K" and Skill2 as "J": Attack meets Skill1's "K" and
        // returns to "J,Space", then Skill2 meets that "J" and returns to "2,L".
        clash = false;
        for (std::size_t at = 0; at < stored.size() && !clash; ++at) {
            const Stored entry = stored[at];
            Binding& binding = bindings_[entry.binding];
            for (std::size_t other = 0; other < bindings_.size(); ++other) {
                // The same member is read from both bindings, so a key is never held against a
                // button of the same name.
                const std::vector<std::string>& used = bindings_[other].*(entry.names);
                const std::vector<std::string>& names = binding.*(entry.names);
                if (other == entry.binding ||
                    std::none_of(names.begin(), names.end(), [&](const std::string& name) {
                        return std::find(used.begin(), used.end(), name) != used.end();
                    })) {
                    continue;
                }
                // When two stored lists clash, the earlier entry gives way: with Attack and Skill1
                // both stored as "F", Attack goes back and Skill1 keeps "F".
                binding.*(entry.names) = Defaults()[entry.binding].*(entry.names);
                console.Warn("settings: " + entry.key + " \"" + entry.text + "\" takes a key " +
                             bindings_[other].action + " has; keeping " +
                             Join(binding.*(entry.names)));
                // An entry back at its default is not judged again. Each clash shortens the list,
                // so the loop must end.
                stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(at));
                clash = true;
                break;
            }
        }
    }
}

// Defaults are written too, so after a save each action has stored entries, such as "W,Up" under
// "Keys.MoveUp", and Load takes those over the defaults.
void InputBindings::Save(PreferenceStore& store) const {
    for (const Binding& binding : bindings_) {
        store.SetString("Keys." + binding.action, Join(binding.keys));
        store.SetString("Buttons." + binding.action, Join(binding.buttons));
    }
}

}  // namespace wb
