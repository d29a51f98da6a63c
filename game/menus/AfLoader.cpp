/*
 * Registers Refo under its name so that scene bindings can call it.
 */
#include "game/menus/AfLoader.h"

using wb::AfLoader;

WB_COMPONENT(AfLoader) {
    type.Op("Refo", &AfLoader::Refo);
}
