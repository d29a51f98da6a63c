#pragma once

namespace wb::ShopPaths {

// The quantity label of each of the merchant's item panels, where the buttons of that
// panel find its NumLabel.
inline constexpr const char* BloodLabel =
    "UI Root/Camera/Anchor-Center/BloodSaleNumPanel/NumSprite/Label";
inline constexpr const char* PowerLabel =
    "UI Root/Camera/Anchor-Center/PowerSaleNumPanel/NumSprite/Label";
inline constexpr const char* KeyLabel =
    "UI Root/Camera/Anchor-Center/KeySaleNumPanel/NumSprite/Label";
inline constexpr const char* FireLabel =
    "UI Root/Camera/Anchor-Center/FireSaleNumPanel/NumSprite/Label";
inline constexpr const char* AngerLabel =
    "UI Root/Camera/Anchor-Center/AngerSaleNumPanel/NumSprite/Label";
inline constexpr const char* Skill1Label =
    "UI Root/Camera/Anchor-Center/Skill1SaleNumPanel/NumSprite/Label";

}  // namespace wb::ShopPaths
