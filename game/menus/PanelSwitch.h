#pragma once

#include "platform/Engine.h"
#include "platform/ui/UiToolkit.h"

namespace wb::PanelSwitch {

// Panels are switched with the toolkit's activation call, so what they show is current
// in the frame they open. An empty reference is the scene's mistake and switches nothing.
inline void Show(const Ref<GameObject>& panel) {
    if (panel) UiToolkit::SetActive(*panel, true);
}

inline void Hide(const Ref<GameObject>& panel) {
    if (panel) UiToolkit::SetActive(*panel, false);
}

// Where a level keeps its in-game controls and display. The pause menu is a template and
// cannot point outside itself, so its buttons find the display here when no scene set it.
inline constexpr const char* kGameHudPath = "UI Root/Camera";

inline void FindGameHud(Engine& engine, Ref<GameObject>& gameHud) {
    if (!gameHud) gameHud = Ref<GameObject>(engine.Find(kGameHudPath));
}

}  // namespace wb::PanelSwitch
