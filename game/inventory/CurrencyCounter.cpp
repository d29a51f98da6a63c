/*
 * Works on a count and a label that belong to the calling counter and keeps no state of its own.
 */
#include "game/inventory/CurrencyCounter.h"

#include "platform/SavedGame.h"
#include "platform/ui/Label.h"

namespace wb {

void CurrencyCounter::Load(Component& counter, const char* savedKey, int32_t& count,
                           Ref<Label>& label) {
    counter.engine().system<SavedGame>().ReadCount(savedKey, count);
    label = Ref<Label>(counter.gameObject().GetComponentInChildren<Label>());
}

void CurrencyCounter::Show(const Ref<Label>& label, int32_t count) {
    // A count of 7 reads "X7"; a counter without a label still counts.
    if (label) label->text = "X" + std::to_string(count);
}

}  // namespace wb
