/*
 * Pins down line breaking, alignment, kerning and colour in TextLayout, and how DecodeUtf8 treats
 * good and broken bytes. The layout tests use made-up metrics with round numbers, so the expected
 * positions can be worked out by hand and no font is loaded. Make lays out a single white run, and
 * Lines turns the placed glyphs back into rows of text that can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/text/TextLayout.h"
#include "frontend/text/Utf8.h"

namespace wb {
namespace {

using ::testing::ElementsAre;

// Every letter 10 px wide, lines 20 px apart; "AV" kerns 3 px closer.
class FixedMetrics final : public GlyphMetrics {
  public:
    float Advance(char32_t) override { return 10.0f; }
    float Kerning(char32_t left, char32_t right) override {
        return left == U'A' && right == U'V' ? -3.0f : 0.0f;
    }
    float LineHeight() override { return 20.0f; }
};

std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        const auto row = static_cast<std::size_t>(glyph.pen.y / layout.lineHeight);
        if (lines.size() <= row) lines.resize(row + 1);
        lines[row].push_back(glyph.codepoint);
    }
    // Empty lines at the end have no glyph to reveal them, so the count of line widths decides how
    // many rows there are.
    lines.resize(layout.lineWidths.size());
    return lines;
}

// A wrap width of 0 means that lines break at newlines only.
TextLayout Make(const std::string& text, float wrap = 0.0f, TextAlign align = TextAlign::Left) {
    FixedMetrics metrics;
    return TextLayout::Make({{text, Vec4(1.0f)}}, metrics, wrap, align);
}

// "one two" takes 70 of the 75 pixels and " three" would pass it. The box keeps the full wrap
// width, while lineWidths holds what each line really uses.
TEST(TextLayout, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
    const TextLayout layout = Make("one two three", 75.0f);
    EXPECT_THAT(Lines(layout), ElementsAre(U"one two", U"three"));
    EXPECT_THAT(layout.lineWidths, ElementsAre(70.0f, 50.0f));
    EXPECT_EQ(layout.width, 75.0f);
    EXPECT_EQ(layout.height, 40.0f);
}

// The long word starts on a fresh line although one letter would still fit after "ab ". Four
// letters fill 40 pixels exactly, which still counts as fitting.
TEST(TextLayout, BreaksAWordLongerThanTheWidthBetweenLetters) {
    EXPECT_THAT(Lines(Make("ab abcdefgh", 40.0f)), ElementsAre(U"ab", U"abcd", U"efgh"));
}

TEST(TextLayout, NewlinesStartLinesAndEmptyLinesKeepTheirHeight) {
    const TextLayout layout = Make("up\n\ndown");
    EXPECT_THAT(Lines(layout), ElementsAre(U"up", U"", U"down"));
    EXPECT_EQ(layout.height, 60.0f);
    EXPECT_EQ(layout.width, 40.0f) << "without a wrap width the box is the widest line";
}

// The text is 40 wide in a box of 100, which leaves 60 over: none of it, half of it or all of it
// goes in front.
TEST(TextLayout, AlignsEachLineInsideTheBox) {
    struct Case {
        TextAlign align;
        float firstPen;
    };
    for (const Case& c : {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, 30.0f},
                          Case{TextAlign::Right, 60.0f}}) {
        const TextLayout layout = Make("abcd", 100.0f, c.align);
        EXPECT_EQ(layout.glyphs.front().pen, Vec2(c.firstPen, 0.0f));
    }
}

// V stands at 10 - 3 = 7 and the second A at 7 + 10 = 17, since the pair "VA" has no kerning here;
// the line ends at 27.
TEST(TextLayout, KerningMovesLettersAndCountsInTheWidth) {
    const TextLayout layout = Make("AVA");
    EXPECT_EQ(layout.glyphs[1].pen.x, 7.0f);
    EXPECT_EQ(layout.glyphs[2].pen.x, 17.0f);
    EXPECT_EQ(layout.width, 27.0f);
}

// "Sağlık" takes 60 of 65 pixels, so the break falls at the end of the first run, and glyph 6 is
// the first of the second run.
TEST(TextLayout, EachRunKeepsItsColourAcrossLines) {
    FixedMetrics metrics;
    const Vec4 white(1.0f), green(0.0f, 1.0f, 0.0f, 1.0f);
    const TextLayout layout =
        TextLayout::Make({{"Sağlık ", white}, {"100", green}}, metrics, 65.0f, TextAlign::Left);
    ASSERT_EQ(layout.glyphs.size(), 9u) << "ğ and ı are one letter each; the break drops the space";
    EXPECT_EQ(layout.glyphs[5].color, white);
    EXPECT_EQ(layout.glyphs[6].codepoint, U'1');
    EXPECT_EQ(layout.glyphs[6].pen, Vec2(0.0f, 20.0f));
    EXPECT_EQ(layout.glyphs[6].color, green);
}

TEST(Utf8, DecodesEveryTurkishLetter) {
    EXPECT_EQ(DecodeUtf8("çğıİöşüÇĞÖŞÜ"), U"çğıİöşüÇĞÖŞÜ");
}

// Each broken sequence here gives one replacement however many bytes it has, and a letter that
// cuts a sequence short is itself kept.
TEST(Utf8, BrokenSequencesBecomeReplacementsAndDecodingGoesOn) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // Some literals are split in two because a hex escape swallows every hex digit that follows:
    // "\x80b" would be read as one number.
    const Case cases[] = {
        {"stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"sequence cut short by a letter",
         "a\xC4"
         "b",
         U"a\uFFFDb"},
        {"sequence cut short at the end", "ok\xE2\x82", U"ok\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead byte",
         "\xFF"
         "x",
         U"\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.name;
}

}  // namespace
}  // namespace wb
