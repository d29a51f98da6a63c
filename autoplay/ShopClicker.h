#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/BotInput.h"
#include "autoplay/ScreenClicker.h"
#include "autoplay/WorldView.h"

namespace wb {

// Buys at the merchant through his panels: the first skill and the upgrades with stones as
// soon as they are affordable (the skill before the second upgrade), and health potions,
// then power potions once a skill is shown, with coins. Opens an item's panel, sets the
// quantity with the plus button, taps buy, and reads the counters to see whether it went
// through.
class ShopClicker {
  public:
    enum class State {
        kClosed,  // the merchant's wares are not shown
        kBuying,  // buying: the hero stands still
        kDone,    // nothing more to buy on this visit
    };

    State Shop(const WorldView& world, BotInput& input, ScreenClicker& taps);
    // The hero has left the merchant: the next visit plans afresh.
    void Leave();
    // Everything bought so far, one entry per purchase ("FireBlend", "3 health potions").
    const std::vector<std::string>& bought() const { return bought_; }

  private:
    struct Item {
        const char* what;
        const char* saleButton;
        const char* plusButton;  // null: one-off, always one
        const char* buyButton;
        bool paidInStones;
        int32_t unitPrice;
    };
    struct Order {
        const Item* item = nullptr;
        int32_t units = 1;
        int32_t currencyBefore = 0;
        int stage = 0;  // 0 open the panel, 1..units plus, then buy, then check
        int waited = 0;
    };

    std::optional<Order> Choose(const WorldView& world) const;
    static bool WaresShown(const WorldView& world);
    static int32_t Currency(const WorldView& world, const Item& item);
    void Advance(const WorldView& world, BotInput& input, ScreenClicker& taps);

    std::optional<Order> order_;
    std::set<std::string> refused_;  // on this visit
    bool done_ = false;
    std::vector<std::string> bought_;
};

}  // namespace wb
