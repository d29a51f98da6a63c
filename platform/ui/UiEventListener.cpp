/*
 * Finds or adds the listener, so repeated calls for one widget share a single handler.
 */
#include "platform/ui/UiEventListener.h"

namespace wb {

UiEventListener& UiEventListener::Get(GameObject& widget) {
    if (auto* existing = widget.GetComponent<UiEventListener>()) return *existing;
    return widget.AddComponent<UiEventListener>();
}

}  // namespace wb

using wb::UiEventListener;

WB_COMPONENT(UiEventListener) {}
