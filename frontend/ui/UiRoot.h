#pragma once

#include <string_view>

#include "platform/GameObject.h"

namespace wb {

// Widgets under the object of this name are the screen's UI; a widget anywhere else stands
// in the world (a health bar over an enemy).
inline constexpr std::string_view kUiRootName = "UI Root";

inline bool IsUnderUiRoot(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at->name() == kUiRootName) return true;
    }
    return false;
}

}  // namespace wb
