/*
 * Hands its callers one shared object, so nowScene outlives scene changes.
 */
#include "game/core/Global.h"

namespace wb {

Global* Global::instance = nullptr;

Global& Global::GetInstance() {
    if (!instance) instance = new Global();
    return *instance;
}

}  // namespace wb
