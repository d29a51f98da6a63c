/*
 * Writes an item's price once at start, then each frame swaps the cost row for the owned line
 * according to the hero's flags. OnStart looks up the hero's components once, and IsOwned reads
 * their current values through them.
 */
#include "game/shop/ShopPriceTag.h"

#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/shop/NumLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiToolkit.h"

namespace wb {

int32_t ShopPriceTag::PriceOf(const std::string& item) {
    if (item == "HealthPotion" || item == "PowerPotion") return NumLabel::kCoinsPerUnit;
    if (item == "Key") return NumLabel::kStonesPerUnit;
    return NumLabel::OneOffPrice(item);
}

bool ShopPriceTag::IsOwned() const {
    // Without a hero or the needed component this is false, so the price stays on show.
    if (item == "FireBlend") return heroPower_ && heroPower_->fireBlend != 0.0f;
    if (item == "Anger") return heroPower_ && heroPower_->redCore != 0.0f;
    if (item == "Skill1") return heroSkills_ && heroSkills_->skill1 != 0.0f;
    return false;
}

void ShopPriceTag::OnStart() {
    if (GameObject* hero = engine().FindWithTag("PlayerNinja")) {
        heroPower_ = Ref<PlayerPower>(hero->GetComponent<PlayerPower>());
        heroSkills_ = Ref<PlayerSkill>(hero->GetComponent<PlayerSkill>());
    }
    if (figure) figure->text = std::to_string(PriceOf(item));
}

void ShopPriceTag::OnFrame() {
    const bool have = IsOwned();
    // A row is switched just when its state differs: once the item is owned, an active cost row is
    // hidden and later frames leave it alone.
    if (cost && cost->activeSelf() == have) UiToolkit::SetActive(*cost, !have);
    if (owned && owned->activeSelf() != have) UiToolkit::SetActive(*owned, have);
}

}  // namespace wb

using wb::ShopPriceTag;

WB_COMPONENT(ShopPriceTag) {
    type.Choice("item", &ShopPriceTag::item,
                {"HealthPotion", "PowerPotion", "Key", "FireBlend", "Anger", "Skill1"})
        .Field("cost", &ShopPriceTag::cost)
        .Field("figure", &ShopPriceTag::figure)
        .Field("owned", &ShopPriceTag::owned);
}
