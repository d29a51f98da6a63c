/*
 * Turns stored values into numbers within the range the caller allows. Both readers look the key
 * up, convert a number of the other type, keep the caller's value when nothing usable is there,
 * and clamp the rest. Repairs are reported through one shared path that remembers the keys it has
 * seen.
 */
#include "platform/save/SavedValueReader.h"

#include <algorithm>
#include <cmath>

#include "platform/save/PreferenceMap.h"

namespace wb {

bool SavedValueReader::ReadFloat(std::string_view key, float& value, SavedRange range) const {
    const PreferenceValue* saved = store_.Find(key);
    if (!saved) return false;
    float read = 0.0f;
    if (const auto* real = std::get_if<float>(saved)) {
        read = *real;
    } else if (const auto* whole = std::get_if<int32_t>(saved)) {
        // A float holds whole numbers exactly only up to 2^24, so 16777217 is read as 16777216.
        read = static_cast<float>(*whole);
        Warn(key, "holds the whole number " + std::to_string(*whole) +
                      " where a number is kept as a float; it is read as " +
                      PreferenceMap::Describe(read));
    } else {
        Warn(key, "holds text where a number is expected; " + PreferenceMap::Describe(value) +
                      " is kept");
        return true;
    }
    // With Positive(), a saved 0 fails "read > 0" and the caller's value stays. With AtLeast(0), a
    // saved -3 gets past this check and is clamped to 0 below.
    const bool belowMin = range.aboveMin ? !(read > range.min) : read < range.min;
    if (!std::isfinite(read) || (belowMin && range.aboveMin)) {
        Warn(key, "holds " + PreferenceMap::Describe(read) + ", which cannot be used; " +
                      PreferenceMap::Describe(value) + " is kept");
        return true;
    }
    const float sound = std::clamp(read, range.min, range.max);
    if (sound != read) {
        Warn(key, "holds " + PreferenceMap::Describe(read) + ", out of range; " +
                      PreferenceMap::Describe(sound) + " is used");
    }
    value = sound;
    return true;
}

bool SavedValueReader::ReadInt(std::string_view key, int32_t& value, int32_t min,
                               int32_t max) const {
    const PreferenceValue* saved = store_.Find(key);
    if (!saved) return false;
    int64_t read = 0;
    if (const auto* whole = std::get_if<int32_t>(saved)) {
        read = *whole;
    } else if (const auto* real = std::get_if<float>(saved); real && std::isfinite(*real)) {
        // Beyond the 32-bit range it is clamped below like any other value out of range.
        read = static_cast<int64_t>(std::llround(std::clamp(*real, -3e18f, 3e18f)));
        Warn(key, "holds the float " + PreferenceMap::Describe(*real) +
                      " where a whole number is expected; it is read as " + std::to_string(read));
    } else {
        Warn(key, "holds " + std::string(saved->index() == 2 ? "text" : "a value") +
                      " where a whole number is expected; " + std::to_string(value) + " is kept");
        return true;
    }
    // Compared in 64 bits, so with the default range 3000000000 becomes 2147483647 instead of
    // wrapping to a negative number.
    const int64_t sound = std::clamp<int64_t>(read, min, max);
    if (sound != read) {
        Warn(key, "holds " + std::to_string(read) + ", out of range; " + std::to_string(sound) +
                      " is used");
    }
    value = static_cast<int32_t>(sound);
    return true;
}

void SavedValueReader::Warn(std::string_view key, const std::string& what) const {
    // The key is recorded even when there is no sink, and a second, different problem under the
    // same key stays quiet too.
    if (!warned_.emplace(key).second || !warn_) return;
    warn_(storeName_ + ": key " + PreferenceMap::Describe(PreferenceValue(std::string(key))) + " " +
          what);
}

}  // namespace wb
