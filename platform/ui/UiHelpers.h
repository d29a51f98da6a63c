#pragma once

#include <string>

#include "platform/GameObject.h"

namespace wb {

// A value kept within 0..1; anything unreadable (NaN) reads as 0.
inline float Clamp01(float value) {
    if (!(value > 0.0f)) return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

// "UI Root/Camera/Panel": how warnings name a widget.
inline std::string ObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* parent = object.parent(); parent; parent = parent->parent()) {
        path = parent->name() + "/" + path;
    }
    return path;
}

}  // namespace wb
