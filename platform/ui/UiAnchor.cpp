/*
 * Registers `side` as a choice among the canvas anchor names.
 */
#include "platform/ui/UiAnchor.h"

using wb::UiAnchor;

WB_COMPONENT(UiAnchor) {
    type.Choice("side", &UiAnchor::side, wb::CanvasAnchorChoices());
}
