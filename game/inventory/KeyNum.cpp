#include "game/inventory/KeyNum.h"

#include "game/core/SaveKeys.h"
#include "game/inventory/CurrencyCounter.h"
#include "platform/ui/Label.h"

namespace wb {

void KeyNum::OnCreate() {
    CurrencyCounter::Load(*this, SaveKeys::Key, keys, countLabel);
}

void KeyNum::OnFrame() {
    CurrencyCounter::Show(countLabel, keys);
    // A key count never shows below 0 for more than one frame.
    if (keys < 0) keys = 0;
}

}  // namespace wb

using wb::KeyNum;

WB_COMPONENT(KeyNum) {
    type.Field("keys", &KeyNum::keys);
}
