/*
 * Checks how text with colour tags is split into runs, each a piece of text with its colour. A
 * table covers Parse by itself, then ParseInto is held to the same results while its lists are
 * reused, and last a label in a started game must show runs that match its current text and
 * colour. The base colour has an alpha of 0.5 so that a tag which replaced the alpha would be
 * noticed.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ColorMarkup.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/CaseName.h"
#include "tests/support/TestGame.h"

namespace wb {

// Sits in `wb`, outside `test`, because GoogleTest finds PrintTo by argument-dependent lookup in
// the namespace of ColorRun.
void PrintTo(const ColorRun& run, std::ostream* out) {
    *out << "\"" << run.text << "\" (" << run.color.x << ", " << run.color.y << ", " << run.color.z
         << ", " << run.color.w << ")";
}

namespace test {
namespace {

using ::testing::ElementsAre;

const Vec4 kBase{1.0f, 1.0f, 1.0f, 0.5f};
// CC is 204, and 204 / 255 gives the 0.8.
const Vec4 kGold{1.0f, 0.8f, 0.0f, 0.5f};  // FFCC00 keeps the label's alpha
const Vec4 kRed{1.0f, 0.0f, 0.0f, 0.5f};

struct MarkupCase {
    const char* name;
    const char* text;
    // Expected runs in text order, parsed with kBase as the colour outside any tag.
    std::vector<ColorRun> runs;
};
void PrintTo(const MarkupCase& tested, std::ostream* out) {
    *out << tested.name;
}

class ColorMarkupCases : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ColorMarkupCases, ParsesIntoRuns) {
    EXPECT_EQ(ColorMarkup::Parse(GetParam().text, kBase), GetParam().runs);
}

// Tags nest like a stack: in "a[FFCC00]b[FF0000]c[-]d[-]e" the first close returns from red to
// gold, so d is gold, and the second returns to the base for e. A close with nothing open stays in
// the text, as does anything that is not six hex digits in brackets. Empty text gives no runs at
// all, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorMarkupCases,
    ::testing::Values(
        MarkupCase{"Plain", "Gold: 12", {{"Gold: 12", kBase}}}, MarkupCase{"Empty", "", {}},
        MarkupCase{"OneColour",
                   "Got [FFCC00]50 gold[-]!",
                   {{"Got ", kBase}, {"50 gold", kGold}, {"!", kBase}}},
        MarkupCase{"LowerCaseHex", "[ffcc00]x[-]", {{"x", kGold}}},
        MarkupCase{"Nested",
                   "a[FFCC00]b[FF0000]c[-]d[-]e",
                   {{"a", kBase}, {"b", kGold}, {"c", kRed}, {"d", kGold}, {"e", kBase}}},
        MarkupCase{"UnclosedColourRunsToTheEnd", "[FF0000]danger", {{"danger", kRed}}},
        MarkupCase{"StrayCloseIsText", "a[-]b", {{"a[-]b", kBase}}},
        MarkupCase{"ExtraCloseAfterAPairIsText", "[FF0000]a[-][-]", {{"a", kRed}, {"[-]", kBase}}},
        MarkupCase{"NonHexIsText", "[GGHHII]x", {{"[GGHHII]x", kBase}}},
        MarkupCase{"ShortTagIsText", "[FFF]x", {{"[FFF]x", kBase}}},
        MarkupCase{"UnterminatedBracketIsText", "x [FFCC00", {{"x [FFCC00", kBase}}},
        MarkupCase{"BracketBeforeATag", "[[FF0000]x", {{"[", kBase}, {"x", kRed}}},
        MarkupCase{
            "Utf8LettersKept", "[FF0000]Kılıç[-] güçlü", {{"Kılıç", kRed}, {" güçlü", kBase}}}),
    CaseName<MarkupCase>);

TEST(ColorMarkupInto, ReusedRunsComeOutAsAFreshParse) {
    // Longer, shorter and nested texts in turn, into the same lists a label keeps.
    const std::vector<std::string> texts = {
        "a[FFCC00]b[FF0000]c[-]d[-]e", "Gold: 12", "", "[FF0000]a long run of danger text[-] ok",
        "a[FFCC00]b[FF0000]c[-]d[-]e", "X7"};
    std::vector<ColorRun> runs;
    std::vector<ColorRun> spare;
    // The second round starts with lists already used by every text, so leftovers from a longer
    // parse would show up in a shorter one.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            ColorMarkup::ParseInto(text, kBase, runs, spare);
            EXPECT_EQ(runs, ColorMarkup::Parse(text, kBase)) << text;
        }
    }
}

TEST(LabelRuns, FollowTextAndColourChanges) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Title",
         "components": {"Label": {"text": "[FF0000]Hi[-]", "color": [1, 1, 1, 0.5]}}}
    ]}]})");
    game.Start("Main");
    Label& label = game.Get<Label>("UI Root/Title");
    EXPECT_THAT(label.runs(), ElementsAre(ColorRun{"Hi", kRed}));
    // Both fields are assigned directly and runs() is read straight after, with no frame in
    // between, so a stale result from "Hi" would fail here.
    label.text = "Bye";
    label.color = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_THAT(label.runs(), ElementsAre(ColorRun{"Bye", Vec4(0.0f, 0.0f, 1.0f, 1.0f)}));
}

}  // namespace
}  // namespace test
}  // namespace wb
