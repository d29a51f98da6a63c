/*
 * Gives one action a new key or gamepad button. A click starts the UI system listening, and the
 * name it hears comes back to Answer, which tries the binding and then saves it or explains the
 * refusal. `listening_` marks that wait, and OnDisable ends it if the page closes first. The
 * caption is read from the shared bindings each frame, so changes made by other buttons show too.
 */
#include "game/menus/RebindButton.h"

#include "game/localisation/ChosenLanguage.h"
#include "platform/SavedGame.h"
#include "platform/ui/InputBindings.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

// "Attack" reads as the text "ControlAttack" names, in the chosen language.
std::string ActionName(Engine& engine, const std::string& action) {
    return ChosenText(engine, "Control" + action, action);
}

void SaveBindings(Engine& engine) {
    engine.system<UiSystem>().bindings().Save(engine.system<SavedGame>().plain());
}

}  // namespace

void RebindButton::OnClick() {
    // The UI system keeps the callback, which may outlive this button, so it holds a Ref and tests
    // it.
    Ref<RebindButton> self(*this);
    engine().system<UiSystem>().Listen(pad ? InputEvent::Device::Pad : InputEvent::Device::Keyboard,
                                       [self](const std::string& key) {
                                           if (self) self->Answer(key);
                                       });
    listening_ = true;
    if (message) message->text = ChosenText(engine(), pad ? "PressButton" : "PressKey", "");
}

void RebindButton::Answer(const std::string& key) {
    listening_ = false;
    if (message) message->text.clear();
    // An empty name means the wait was given up: the old binding stays.
    if (key.empty()) return;
    InputBindings& bindings = engine().system<UiSystem>().bindings();
    // No value means the binding was accepted; otherwise the string tells why it was refused.
    const std::optional<std::string> refusal =
        pad ? bindings.BindButton(action, key) : bindings.BindKey(action, key);
    if (!refusal) {
        SaveBindings(engine());
        return;
    }
    if (!message) return;
    // A refusal that names a known action means that action holds the key already; any other means
    // the key cannot be used.
    if (bindings.Find(*refusal)) {
        std::string text = ChosenText(engine(), "KeyTaken", "{0}");
        if (const auto at = text.find("{0}"); at != std::string::npos) {
            // The 3 is the length of "{0}"; a text without that mark is shown unchanged.
            text.replace(at, 3, ActionName(engine(), *refusal));
        }
        message->text = text;
    } else {
        message->text = ChosenText(engine(), "KeyUnusable", "");
    }
}

void RebindButton::OnFrame() {
    if (!caption) return;
    const InputBindings& bindings = engine().system<UiSystem>().bindings();
    const std::string name = pad ? bindings.ButtonOf(action) : bindings.KeyOf(action);
    caption->text = listening_ ? "..." : name.empty() ? "-" : InputBindings::ShortName(name);
}

void RebindButton::OnDisable() {
    // The page closed while it waited: the next key goes to the game again.
    if (listening_ && engine().system<UiSystem>().listening()) {
        engine().system<UiSystem>().Listen(InputEvent::Device::Keyboard, nullptr);
    }
    listening_ = false;
}

}  // namespace wb

using wb::RebindButton;

WB_COMPONENT(RebindButton) {
    type.Choice("action", &RebindButton::action,
                {"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Attack", "Skill1", "Skill2",
                 "Skill3", "HealthPotion", "PowerPotion", "Pause", "Attributes"})
        .Field("pad", &RebindButton::pad)
        .Field("caption", &RebindButton::caption)
        .Field("message", &RebindButton::message);
}
