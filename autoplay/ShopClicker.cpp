/*
 * Carries out purchases at the merchant as a small state machine, moved on by at most one tap a
 * call. Shop picks an order through Choose when none is running, and Advance takes it through its
 * taps and then compares the currency with what it was before. An item that fails is refused for
 * the rest of the visit, which keeps the loop from trying it again and again. Leave must be called
 * between visits, or done_ and the refusals carry over.
 */
#include "autoplay/ShopClicker.h"

#include <algorithm>

namespace wb {
namespace {

constexpr int32_t kPotionPrice = 50;
constexpr int32_t kHealthPotionsWanted = 4;
constexpr int32_t kPowerPotionsWanted = 2;
// Frames to wait after buy before reading the counters.
constexpr int kSettleFrames = 6;

// These index kItems in Choose, so both must keep the same order.
enum ItemIndex { kSkill1, kFireBlend, kAnger, kHealthPotions, kPowerPotions };

constexpr ShopClicker::State kBuying = ShopClicker::State::kBuying;

bool Shows(const std::vector<int>& skills, int skill) {
    return std::find(skills.begin(), skills.end(), skill) != skills.end();
}

}  // namespace

bool ShopClicker::WaresShown(const WorldView& world) {
    for (const char* sale : {"BloodSaleButton", "PowerSaleButton", "KeySaleButton",
                             "FireSaleButton", "AngerSaleButton", "Skill1SaleButton"}) {
        if (world.Button(sale)) return true;
    }
    return false;
}

int32_t ShopClicker::Currency(const WorldView& world, const Item& item) {
    const WorldView::Counts counts = world.counts();
    return item.paidInStones ? counts.stones : counts.coins;
}

std::optional<ShopClicker::Order> ShopClicker::Choose(const WorldView& world) const {
    static constexpr Item kItems[] = {
        {"Skill1", "Skill1SaleButton", nullptr, "Skill1SureButton", true, 500},
        {"FireBlend", "FireSaleButton", nullptr, "FireSureButton", true, 100},
        {"Anger", "AngerSaleButton", nullptr, "AngerSureButton", true, 250},
        {"health potions", "BloodSaleButton", "NumJiaButton", "SureBuyButton", false, 50},
        {"power potions", "PowerSaleButton", "PowerNumJiaButton", "PowerSureBuyButton", false, 50},
    };
    const WorldView::Counts counts = world.counts();
    const std::vector<int> skills = world.SkillsShown();
    // Each case tests both need and money, so an order is not opened for something the counters
    // say is unaffordable.
    const auto wanted = [&](ItemIndex index) -> bool {
        if (refused_.contains(kItems[index].what)) return false;
        switch (index) {
            case kSkill1:
                return !Shows(skills, 1) && counts.stones >= kItems[index].unitPrice;
            case kFireBlend:
                return !world.HeroOwnsFireBlend() && counts.stones >= kItems[index].unitPrice;
            case kAnger:
                // Saved up for the skill first: it is the stronger buy.
                return Shows(skills, 1) && !world.HeroOwnsRedCore() &&
                       counts.stones >= kItems[index].unitPrice;
            case kHealthPotions:
                return counts.coins >= kPotionPrice && counts.healthPotions < kHealthPotionsWanted;
            case kPowerPotions:
                return !skills.empty() && counts.coins >= kPotionPrice &&
                       counts.powerPotions < kPowerPotionsWanted;
        }
        return false;
    };
    // The order of this list is the order of preference: the first wanted item is bought, and the
    // rest are weighed again with what is left.
    for (ItemIndex index : {kSkill1, kFireBlend, kAnger, kHealthPotions, kPowerPotions}) {
        if (!wanted(index)) continue;
        Order order;
        order.item = &kItems[index];
        // As many as the coins pay for, up to the stock wanted: with 120 coins and 1 potion in
        // hand, min(120 / 50, 4 - 1) gives 2. The wanted test has made sure that both sides are at
        // least 1.
        if (index == kHealthPotions)
            order.units =
                std::min(counts.coins / kPotionPrice, kHealthPotionsWanted - counts.healthPotions);
        if (index == kPowerPotions)
            order.units =
                std::min(counts.coins / kPotionPrice, kPowerPotionsWanted - counts.powerPotions);
        order.currencyBefore = Currency(world, *order.item);
        return order;
    }
    return std::nullopt;
}

// bought_ is kept, as it covers all visits.
void ShopClicker::Leave() {
    order_.reset();
    refused_.clear();
    done_ = false;
}

ShopClicker::State ShopClicker::Shop(const WorldView& world, BotInput& input, ScreenClicker& taps) {
    // A running order goes on even when no sale button can be touched, for example while the
    // item's own panel covers them.
    if (!WaresShown(world) && !order_) return done_ ? State::kDone : State::kClosed;
    if (done_) return State::kDone;
    if (!order_) {
        order_ = Choose(world);
        if (!order_) {
            // Stays set until Leave, so coins gained during the visit do not start another round.
            done_ = true;
            return State::kDone;
        }
    }
    Advance(world, input, taps);
    return kBuying;
}

void ShopClicker::Advance(const WorldView& world, BotInput& input, ScreenClicker& taps) {
    Order& order = *order_;
    const Item& item = *order.item;
    const int plusTaps = item.plusButton ? order.units : 0;
    // Three potions take stage 0 to open the panel, 1 to 3 for plus, 4 for buy, and 5 to check. A
    // one-off has no plus taps, so it buys at stage 1 and checks at stage 2.
    if (order.stage > plusTaps + 1) {
        // Bought: see whether the price went.
        if (++order.waited < kSettleFrames) return;
        // The counter going down is the sign of success; an unchanged one means the purchase did
        // not go through.
        if (Currency(world, item) < order.currencyBefore) {
            bought_.push_back(item.plusButton ? std::to_string(order.units) + " " + item.what
                                              : item.what);
        } else {
            refused_.insert(item.what);
        }
        order_.reset();
        return;
    }
    // The stage moves on with a tap, so a call that comes too early changes nothing and the same
    // button is tried next time.
    if (!taps.Ready(input)) return;
    const char* button = order.stage == 0          ? item.saleButton
                         : order.stage <= plusTaps ? item.plusButton
                                                   : item.buyButton;
    const auto at = world.Button(button);
    if (!at) {
        // The panel did not open as expected (not sold here): leave this item.
        refused_.insert(item.what);
        order_.reset();
        return;
    }
    taps.Tap(input, *at, button);
    ++order.stage;
}

}  // namespace wb
