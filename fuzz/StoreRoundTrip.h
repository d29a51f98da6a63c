#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/save/PreferenceMap.h"

namespace wb::fuzz {

// Whatever a loader accepts must be written back and read again as the same values,
// or a save that loads once would be lost at the next start.
template <class Parse>
void CheckRoundTrip(const PreferenceMap& values, Parse parse) {
    std::string error;
    std::optional<PreferenceMap> again = parse(values.ToText(true), error);
    if (!again || again->entries() != values.entries()) {
        std::fprintf(stderr, "loaded values do not survive a save: %s\n", error.c_str());
        std::abort();
    }
}

// A refusal always says why.
inline void CheckRefusal(const std::string& error) {
    if (error.empty()) {
        std::fprintf(stderr, "a store was refused without a reason\n");
        std::abort();
    }
}

}  // namespace wb::fuzz
