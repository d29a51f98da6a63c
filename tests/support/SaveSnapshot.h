#pragma once

#include <cstdint>
#include <string>

#include "platform/save/PreferenceStore.h"

namespace wb::test {

// A snapshot shaped like the game's level-exit save, every value following from its
// generation; its size changes from one generation to the next.
inline void WriteSnapshot(PreferenceStore& store, int32_t generation) {
    const float g = static_cast<float>(generation);
    store.SetInt("Generation", generation);
    store.SetString("NowScene", "Level" + std::to_string(generation % 7));
    store.SetFloat("PlayerHealth", 100.0f + g);
    store.SetFloat("RealHealth", 0.5f * g);
    store.SetFloat("FireBlend", static_cast<float>(generation % 2));
    store.SetInt("Coins", generation * 3);
    store.SetInt("Key", generation % 5);
    store.SetString("Journal", std::string(static_cast<std::size_t>(generation % 97) * 13, 'j'));
}

inline int32_t GenerationIn(const PreferenceStore& store) {
    return store.GetInt("Generation", 0);
}

// Whether every value is the one its generation gives (or the store is empty).
inline bool IsWholeSnapshot(const PreferenceStore& store) {
    const int32_t generation = GenerationIn(store);
    if (generation == 0) return !store.HasKey("Coins") && !store.HasKey("Journal");
    const float g = static_cast<float>(generation);
    return store.GetString("NowScene", "") == "Level" + std::to_string(generation % 7) &&
           store.GetFloat("PlayerHealth", -1.0f) == 100.0f + g &&
           store.GetFloat("RealHealth", -1.0f) == 0.5f * g &&
           store.GetFloat("FireBlend", -1.0f) == static_cast<float>(generation % 2) &&
           store.GetInt("Coins", -1) == generation * 3 &&
           store.GetInt("Key", -1) == generation % 5 &&
           store.GetString("Journal", "?") ==
               std::string(static_cast<std::size_t>(generation % 97) * 13, 'j');
}

}  // namespace wb::test
