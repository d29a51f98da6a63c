#include "frontend/text/Utf8.h"

namespace wb {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length a lead byte announces and the bits it carries; 0 for a byte that cannot
// start a sequence.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

bool IsValidCodePoint(char32_t value, int length) {
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length]) return false;  // overlong
    if (value >= 0xD800 && value <= 0xDFFF) return false;
    return value <= 0x10FFFF;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t value = 0;
        const int length = SequenceLength(static_cast<unsigned char>(text[i]), value);
        int taken = 1;
        while (length > 1 && taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
            value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        if (length == 0 || taken < length || !IsValidCodePoint(value, length)) {
            decoded.push_back(kReplacementCharacter);
            // Skip the bytes that belonged to the broken sequence, but never a new lead byte.
            i += taken;
            continue;
        }
        decoded.push_back(value);
        i += length;
    }
    return decoded;
}

}  // namespace wb
