/*
 * Finds parameters and states by name through one shared linear search, which returns a position
 * in the controller's vector, or nothing when no item has that name.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace wb {
namespace {

template <class Item>
std::optional<std::size_t> IndexByName(const std::vector<Item>& items, std::string_view name) {
    // Names must match exactly, case included, and the first of several items with one name is
    // found.
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& item) { return item.name == name; });
    if (found == items.end()) return std::nullopt;
    return static_cast<std::size_t>(found - items.begin());
}

}  // namespace

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    return IndexByName(parameters, name);
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    return IndexByName(states, name);
}

}  // namespace wb
