/*
 * Registers the size field of both components under the name "size".
 */
#include "platform/world/WalkableArea.h"

using wb::PathBlocker;
using wb::WalkableArea;

WB_COMPONENT(WalkableArea) {
    type.Field("size", &WalkableArea::size);
}

WB_COMPONENT(PathBlocker) {
    type.Field("size", &PathBlocker::size);
}
