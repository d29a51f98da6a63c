/*
 * Clamps alpha whenever it is read and leaves the stored field as it was set.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/UiHelpers.h"

namespace wb {

float Panel::clampedAlpha() const {
    return Clamp01(alpha);
}

void Panel::OnCreate() {
    // NaN equals nothing, itself included, so it is warned about here too.
    if (clampedAlpha() == alpha) return;
    engine().console().Warn(ObjectPath(gameObject()) + ": Panel: alpha " + std::to_string(alpha) +
                            " is outside 0..1; using " + std::to_string(clampedAlpha()));
}

}  // namespace wb

using wb::Panel;

WB_COMPONENT(Panel) {
    type.Field("alpha", &Panel::alpha).Field("depth", &Panel::depth);
}
