/*
 * Shows a full-screen picture for a limited time, then opens one scene. OnGui moves the countdown
 * and draws, while OnFrame watches for zero or a press and opens the scene once.
 */
#include "game/core/Intro.h"

#include <algorithm>

#include "platform/render/GuiCanvas.h"
#include "platform/ui/UiSystem.h"

namespace wb {

void Intro::OnGui() {
    countdown += countdownDirection * countdownSpeed * engine().time().deltaTime();
    // The clamp lands on exactly 0, which the equality test in OnFrame relies on.
    countdown = std::clamp(countdown, 0.0f, 1.0f);
    engine().system<GuiCanvas>().DrawFullScreen(introImage);
}

void Intro::OnFrame() {
    // Any key, click or tap goes straight on to the next scene.
    if (engine().system<UiSystem>().pressedThisFrame()) countdown = 0.0f;
    if (countdown != 0.0f || opened) return;
    opened = true;
    engine().scenes().Open(levelToLoad);
}

}  // namespace wb

using wb::Intro;

WB_COMPONENT(Intro) {
    type.Field("introImage", &Intro::introImage)
        .Field("countdownSpeed", &Intro::countdownSpeed)
        .Field("countdown", &Intro::countdown)
        .Field("countdownDirection", &Intro::countdownDirection)
        .Field("levelToLoad", &Intro::levelToLoad);
}
