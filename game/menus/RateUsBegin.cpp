/*
 * Opens the address configured under the name "storePage" on a click.
 */
#include "game/menus/RateUsBegin.h"

namespace wb {

void RateUsBegin::OnClick() {
    engine().OpenConfiguredAddress("storePage");
}

}  // namespace wb

using wb::RateUsBegin;

WB_COMPONENT(RateUsBegin) {}
