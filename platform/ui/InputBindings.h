#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Console;
class PreferenceStore;

// Which keyboard keys and gamepad buttons play each action, as the player set them.
// Keys are named by their place on the keyboard ("W", "Space", "Escape", "Up", ";"),
// buttons by the pad's face ("A", "B", "X", "Y", "LB", "RB", "Start", "Back", "Up", ...).
// A key or button plays one action at most: binding one that another action uses is
// refused, naming that action.
class InputBindings {
  public:
    struct Binding {
        std::string action;
        std::vector<std::string> keys;
        std::vector<std::string> buttons;
    };

    InputBindings();

    static const std::vector<Binding>& Defaults();
    // Whether a name is one the keyboard or the pad has.
    static bool IsKeyName(std::string_view key);
    static bool IsButtonName(std::string_view button);
    // How a key or button reads on a prompt: "Esc", "Enter", "LShift"; others as named.
    static std::string ShortName(std::string_view name);

    const std::vector<Binding>& all() const { return bindings_; }
    const Binding* Find(std::string_view action) const;
    std::optional<std::string> ActionOfKey(std::string_view key) const;
    std::optional<std::string> ActionOfButton(std::string_view button) const;
    // The first key or button of an action, as its prompt shows it; empty when it has none.
    std::string KeyOf(std::string_view action) const;
    std::string ButtonOf(std::string_view action) const;

    // Makes `key` the action's one key. Refused (nothing changes) when another action uses
    // it: the answer is that action. An unknown action or name is refused with itself.
    std::optional<std::string> BindKey(std::string_view action, std::string_view key);
    std::optional<std::string> BindButton(std::string_view action, std::string_view button);
    void Reset() { bindings_ = Defaults(); }

    // The plain store's "Keys.<action>" and "Buttons.<action>": names separated by commas.
    // A value that is not a list of known names, or takes a key another action has, keeps
    // that action's default, with one warning naming it.
    void Load(const PreferenceStore& store, Console& console);
    void Save(PreferenceStore& store) const;

  private:
    Binding* FindMutable(std::string_view action);

    std::vector<Binding> bindings_;
};

}  // namespace wb
