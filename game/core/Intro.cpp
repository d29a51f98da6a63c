/*
 * The GUI pass moves the countdown and draws the picture, while the frame step watches for zero
 * and opens the next scene once.
 */
#include "game/core/Intro.h"

#include <algorithm>

#include "platform/render/GuiCanvas.h"

namespace wb {

void Intro::OnGui() {
    countdown += countdownDirection * countdownSpeed * engine().time().deltaTime();
    // The clamp lands on exactly 0, which OnFrame's comparison needs.
    countdown = std::clamp(countdown, 0.0f, 1.0f);
    engine().system<GuiCanvas>().DrawFullScreen(introImage);
}

void Intro::OnFrame() {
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
