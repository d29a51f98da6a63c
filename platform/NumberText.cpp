/*
 * Finds the fewest digits that still parse back to the float by trial printing, then lays those
 * digits out both plainly and with an exponent and returns the shorter text.
 */
#include "platform/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace wb {
namespace {

// "d.ddde±XX" with as few digits as read back exactly.
std::string ShortestExponentText(float value) {
    char text[48];
    // Nine significant digits identify any float, so the loop tries one to eight and the
    // nine-digit print after it needs no check.
    for (int digits = 1; digits < std::numeric_limits<float>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.*e", std::numeric_limits<float>::max_digits10 - 1,
                  static_cast<double>(value));
    return text;
}

}  // namespace

std::string ShortestNumberText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    const std::string exponentForm = ShortestExponentText(value);
    const std::size_t e = exponentForm.find('e');
    const bool negative = exponentForm[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (exponentForm[i] != '.') digits += exponentForm[i];
    }
    const int exponent = std::atoi(exponentForm.c_str() + e + 1);

    std::string plain = negative ? "-" : "";
    // 75.5 arrives as 7.55e+01: digits 755 and exponent 1, so two digits stand before the point.
    // 0.05 has exponent -2 and gets one zero after "0.".
    if (exponent < 0) {
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        plain += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        plain += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    std::string scientific = negative ? "-" : "";
    scientific += digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;
    // A tie goes to the plain form: 10000 and 1e+04 both take five characters, while 100000 loses
    // to 1e+05.
    return plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace wb
