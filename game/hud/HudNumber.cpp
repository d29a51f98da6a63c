/*
 * Formats a float with std::to_chars, which ignores the locale.
 */
#include "game/hud/HudNumber.h"

#include <charconv>

namespace wb {

std::string HudNumber(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // No terminating zero is written, so the end of the text comes from result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace wb
