/*
 * Only registers the component, with no fields or operations.
 */
#include "game/menus/FacebookBegin.h"

using wb::FacebookBegin;

WB_COMPONENT(FacebookBegin) {}
