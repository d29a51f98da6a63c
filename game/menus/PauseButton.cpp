/*
 * Stops game time and swaps the in-game display for the pause panel, on a click or through the
 * registered PauseGame operation.
 */
#include "game/menus/PauseButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void PauseButton::OnCreate() {
    PanelSwitch::FindGameHud(engine(), gameHud);
}

void PauseButton::OnClick() {
    PauseGame();
}

void PauseButton::PauseGame() {
    // The earlier scale is not kept: ContinueButton sets 1 whatever it was, and pausing twice
    // changes nothing more.
    engine().time().SetTimeScale(0.0f);
    PanelSwitch::Show(pausePanel);
    PanelSwitch::Show(backdrop);
    if (gameHud) gameHud->SetActive(false);
}

}  // namespace wb

using wb::PauseButton;

WB_COMPONENT(PauseButton) {
    type.Field("backdrop", &PauseButton::backdrop)
        .Field("pausePanel", &PauseButton::pausePanel)
        .Field("gameHud", &PauseButton::gameHud)
        .LooksUp(wb::PanelSwitch::kGameHudPath)
        .Op("PauseGame", &PauseButton::PauseGame);
}
