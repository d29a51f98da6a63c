/*
 * Keeps the coins as a plain number that pickups raise directly; the label catches up at the next
 * OnFrame.
 */
#include "game/inventory/CoinsNum.h"

#include "game/core/SaveKeys.h"
#include "game/inventory/CurrencyCounter.h"
#include "platform/ui/Label.h"

namespace wb {

void CoinsNum::OnCreate() {
    CurrencyCounter::Load(*this, SaveKeys::Coins, coins, countLabel);
}

void CoinsNum::OnFrame() {
    CurrencyCounter::Show(countLabel, coins);
}

}  // namespace wb

using wb::CoinsNum;

WB_COMPONENT(CoinsNum) {
    type.Field("coins", &CoinsNum::coins);
}
