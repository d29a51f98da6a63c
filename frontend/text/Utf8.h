#pragma once

#include <string>
#include <string_view>

namespace wb {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Code points of UTF-8 text. Broken input (a stray continuation byte, a cut-off sequence,
// an overlong form, a surrogate, a value past U+10FFFF) becomes U+FFFD, one per bad byte
// run, and decoding goes on: a bad string in a data file shows as boxes, never as a crash.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace wb
