/*
 * Opens the credits scene on a click and has no fields to register.
 */
#include "game/menus/CreditsButton.h"

#include "game/core/SceneFlow.h"

namespace wb {

void CreditsButton::OnClick() {
    engine().scenes().Open(SceneFlow::kCredits);
}

}  // namespace wb

using wb::CreditsButton;

WB_COMPONENT(CreditsButton) {}
