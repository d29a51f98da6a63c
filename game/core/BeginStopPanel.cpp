/*
 * OnStart makes the cover opaque and blocking; OnFrame then lowers alpha until it reaches 0 and
 * touches pass.
 */
#include "game/core/BeginStopPanel.h"

#include <algorithm>

#include "platform/ui/Panel.h"
#include "platform/ui/TouchArea.h"

namespace wb {

void BeginStopPanel::OnStart() {
    blockCollider = Ref<TouchArea>(GetComponent<TouchArea>());
    coverPanel = Ref<Panel>(GetComponent<Panel>());
    if (coverPanel) coverPanel->alpha = 1.0f;
    Block(true);
    fadeRate = kStartRate;
}

void BeginStopPanel::OnFrame() {
    if (!coverPanel) return;
    if (coverPanel->alpha > 0.0f) {
        coverPanel->alpha -= fadeRate * engine().time().deltaTime();
        Block(true);
    }
    // Not an else: the frame that takes alpha to 0 also releases the touches.
    if (coverPanel->alpha <= 0.0f) {
        coverPanel->alpha = 0.0f;
        Block(false);
    }
    // From 0.1 the rate reaches 0.7 after about 60 frames. A rate of 0 or less is left alone.
    if (fadeRate > 0.0f) fadeRate = std::min(fadeRate + kRateStep, kTopRate);
}

void BeginStopPanel::Block(bool blocking) {
    if (blockCollider) blockCollider->SetEnabled(blocking);
}

}  // namespace wb

using wb::BeginStopPanel;

WB_COMPONENT(BeginStopPanel) {}
