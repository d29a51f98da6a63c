/*
 * Pins the text ShortestNumberText gives a float from two sides: a table fixes the exact
 * characters, and a round trip through strtof shows the shortening loses no value.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace wb {
namespace {

// A tie stays plain: 0.001 and 1e-03 both take five characters, while 1e-07 beats 0.0000001.
TEST(ShortestNumberText, WritesPlainlyUnlessTheExponentIsShorter) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {100.0f, "100"},
        {150.0f, "150"},
        {1000.0f, "1000"},
        {75.5f, "75.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.001f, "0.001"},
        {123456.79f, "123456.79"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {-3e30f, "-3e+30"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    // Comparing text keeps the sign of -0.0f under test, since as floats -0 and 0 are equal.
    for (const auto& c : cases) EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.text;
}

TEST(ShortestNumberText, ReadsBackAsTheSameFloat) {
    const float values[] = {1.0f / 3.0f,
                            0.2f,
                            3.14159265f,
                            1e-30f,
                            65504.0f,
                            7.0e-45f,
                            std::numeric_limits<float>::max(),
                            -123.456f,
                            2.5e9f};
    for (float value : values) {
        const std::string text = ShortestNumberText(value);
        // Exact equality on purpose: a tolerance would hide a dropped digit, and 7.0e-45f is
        // subnormal, just five steps above zero.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
}  // namespace wb
