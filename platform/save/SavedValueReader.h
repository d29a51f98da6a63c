#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "platform/save/PreferenceStore.h"
#include "platform/save/WarningSink.h"

namespace wb {

// The values a saved number may take for the game to run soundly.
struct SavedRange {
    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();
    // A value at or below `min` has no nearest sound value (a divisor of 0): the
    // reader's own value stays.
    bool aboveMin = false;

    static SavedRange Any() { return {}; }
    static SavedRange AtLeast(float min) { return {min, std::numeric_limits<float>::max(), false}; }
    static SavedRange Positive() { return {0.0f, std::numeric_limits<float>::max(), true}; }
    static SavedRange Between(float min, float max) { return {min, max, false}; }
};

// Reads a store's values as the game relies on them. A sealed store opens only with
// this installation's key, but what it holds may still be wrong for the game (an older
// build's mistake, a hand-made file): text under a number, a negative count, a whole
// number where a fraction is kept. Such a value gives the reader's own value, or the
// nearest sound one, with one warning naming the key.
class SavedValueReader {
  public:
    SavedValueReader(const PreferenceStore& store, std::string storeName, WarningSink warn)
        : store_(store), storeName_(std::move(storeName)), warn_(std::move(warn)) {}

    // Each returns whether the key is there; `value` changes only to a sound value.
    bool ReadFloat(std::string_view key, float& value, SavedRange range = {}) const;
    bool ReadInt(std::string_view key, int32_t& value,
                 int32_t min = std::numeric_limits<int32_t>::min(),
                 int32_t max = std::numeric_limits<int32_t>::max()) const;

  private:
    void Warn(std::string_view key, const std::string& what) const;

    const PreferenceStore& store_;
    std::string storeName_;
    WarningSink warn_;
    // Readers run at every scene start; one warning per key is enough.
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace wb
