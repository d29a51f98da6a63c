/*
 * Registers a button component whose click handler does nothing.
 */
#include "game/menus/TwitterBegin.h"

using wb::TwitterBegin;

WB_COMPONENT(TwitterBegin) {}
