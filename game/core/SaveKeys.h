#pragma once

#include <array>

#include "platform/ui/UiToolkit.h"

namespace wb::SaveKeys {

// Every key of the saved game. All but "Language" live in the tamper-resistant store;
// the language choice is the plain store's only key.
inline constexpr const char* NowScene = "NowScene";
inline constexpr const char* PlayerHealth = "PlayerHealth";
inline constexpr const char* RealHealth = "RealHealth";
inline constexpr const char* BloodPercent = "BloodPercent";
inline constexpr const char* PlayerPower = "PlayerPower";
inline constexpr const char* RealPower = "RealPower";
inline constexpr const char* PowerPercent = "PowerPercent";
inline constexpr const char* ReplySpeed = "ReplySpeed";
inline constexpr const char* FireBlend = "FireBlend";
inline constexpr const char* RedCore = "RedCore";
inline constexpr const char* Skill1 = "Skill1";
inline constexpr const char* Skill2 = "Skill2";
inline constexpr const char* Skill3 = "Skill3";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Key = "Key";
inline constexpr const char* Stones = "Stones";
inline constexpr const char* BloodNum = "BloodNum";
inline constexpr const char* PowerNum = "PowerNum";
inline constexpr const char* FinishActive = "FinishActive";
inline constexpr const char* Language = UiToolkit::kLanguageKey;

// The level-exit snapshot: always all eighteen, always in this order.
inline constexpr std::array<const char*, 18> kSnapshotOrder = {
    NowScene,     PlayerHealth, RealHealth, BloodPercent, PlayerPower, RealPower,
    PowerPercent, ReplySpeed,   FireBlend,  RedCore,      Skill1,      Skill2,
    Skill3,       Coins,        Key,        Stones,       BloodNum,    PowerNum,
};

}  // namespace wb::SaveKeys
