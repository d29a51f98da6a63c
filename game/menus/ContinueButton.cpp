/*
 * Undoes on a click what PauseButton does: hides the panel and backdrop, brings back the game
 * display and sets the time scale to 1.
 */
#include "game/menus/ContinueButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void ContinueButton::OnCreate() {
    // Fills gameHud only when the scene left it empty.
    PanelSwitch::FindGameHud(engine(), gameHud);
}

void ContinueButton::OnClick() {
    PanelSwitch::Hide(pausePanel);
    PanelSwitch::Hide(backdrop);
    if (gameHud) gameHud->SetActive(true);
    engine().time().SetTimeScale(1.0f);
}

}  // namespace wb

using wb::ContinueButton;

WB_COMPONENT(ContinueButton) {
    type.Field("backdrop", &ContinueButton::backdrop)
        .Field("pausePanel", &ContinueButton::pausePanel)
        .Field("gameHud", &ContinueButton::gameHud)
        .LooksUp(wb::PanelSwitch::kGameHudPath);
}
