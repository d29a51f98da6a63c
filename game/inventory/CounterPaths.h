#pragma once

namespace wb::CounterPaths {

// Where pickups, gates and the shop find the hero's counters in the top-right corner.
inline constexpr const char* Coins = "UI Root/Camera/Anchor-TopRight/Panel/Coins";
inline constexpr const char* Key = "UI Root/Camera/Anchor-TopRight/Panel/Key";
inline constexpr const char* Stones = "UI Root/Camera/Anchor-TopRight/Panel/Stones";
inline constexpr const char* Blood = "UI Root/Camera/Anchor-TopRight/Panel/Blood";
inline constexpr const char* Power = "UI Root/Camera/Anchor-TopRight/Panel/Power";

}  // namespace wb::CounterPaths
