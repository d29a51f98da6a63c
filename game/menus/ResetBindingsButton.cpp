/*
 * Restores the default bindings, saves them at once, and clears the message line, which may still
 * tell of a refused key.
 */
#include "game/menus/ResetBindingsButton.h"

#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace wb {

void ResetBindingsButton::OnClick() {
    InputBindings& bindings = engine().system<UiSystem>().bindings();
    bindings.Reset();
    bindings.Save(engine().system<SavedGame>().plain());
    if (message) message->text.clear();
}

}  // namespace wb

using wb::ResetBindingsButton;

WB_COMPONENT(ResetBindingsButton) {
    type.Field("message", &ResetBindingsButton::message);
}
