/*
 * Builds the path by climbing from the component's object through its parents, putting each name
 * in front.
 */
#include "platform/animation/ComponentPath.h"

#include "platform/Engine.h"

namespace wb {

std::string ComponentPath(const Component& component) {
    std::string path = component.gameObject().name();
    for (const GameObject* up = component.gameObject().parent(); up; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path + "#" + component.type().name();
}

}  // namespace wb
