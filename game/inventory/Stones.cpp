/*
 * Loads the stone count through the shared CurrencyCounter and shows it again every frame, so code
 * that changes stones need not touch the label.
 */
#include "game/inventory/Stones.h"

#include "game/core/SaveKeys.h"
#include "game/inventory/CurrencyCounter.h"
#include "platform/ui/Label.h"

namespace wb {

void Stones::OnCreate() {
    CurrencyCounter::Load(*this, SaveKeys::Stones, stones, countLabel);
}

void Stones::OnFrame() {
    CurrencyCounter::Show(countLabel, stones);
}

}  // namespace wb

using wb::Stones;

WB_COMPONENT(Stones) {
    type.Field("stones", &Stones::stones);
}
