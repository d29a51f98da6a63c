/*
 * Checks the settings that the toolkit keeps for the whole UI, namely language and sound volume,
 * and its call for showing and hiding widgets. A language change goes from a click through
 * LanguageChoice to the toolkit, which checks the name against its known list, hands it to the
 * language writer and tells the components that listen. The fixture collects the writer's calls in
 * a list and the listener's in the shared UiLog. Values that cannot be used are reported on the
 * console and change nothing.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/LanguageChoice.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiToolkit.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A language switch button, a button for Türkçe only, and a listener for language changes.
class Languages : public ::testing::Test {
  protected:
    void SetUp() override {
        UiLog().clear();
        // Switch names no language and so steps through the known ones in turn, while Turkish asks
        // for Türkçe whatever is current.
        game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
            {"name": "Switch", "position": [0, 0, 0], "components": {
                "UiRect": {"width": 100, "height": 100, "anchor": "TopLeft"}, "TouchArea": {},
                "LanguageChoice": {}}},
            {"name": "Turkish", "position": [200, 0, 0], "components": {
                "UiRect": {"width": 100, "height": 100, "anchor": "TopLeft"}, "TouchArea": {},
                "LanguageChoice": {"language": "Türkçe"}}},
            {"name": "Title", "components": {"UiProbe": {"label": "title"}}}]}]})");
        game.Start("Main");
        game.Step();
        // Set after the start, so the list holds only what the tests' own changes write.
        toolkit().SetLanguageWriter([this](const std::string& name) { stored.push_back(name); });
    }
    UiToolkit& toolkit() { return game.engine().system<UiToolkit>(); }
    void Click(float x, float y) {
        // Switch takes clicks at x from 0 to 100 and Turkish at x from 200 to 300, both with y up
        // to 100. Down and up at one point within a single step make a click.
        HeadlessInput& input = game.engine().system<UiSystem>().headless();
        input.PointerDown(0, x, y);
        input.PointerUp(0, x, y);
        game.Step();
    }

    std::vector<std::string> stored;  // outlives the game, whose writer fills it
    TestGame game;
};

TEST_F(Languages, ChoiceSwitchesTheLanguageStoresItAndRetranslates) {
    EXPECT_EQ(toolkit().language(), "English");
    Click(50, 50);
    EXPECT_EQ(toolkit().language(), "Türkçe");
    Click(50, 50);
    EXPECT_EQ(toolkit().language(), "English");
    Click(250, 50);
    // This click asks for the language that is already set. It is stored again, which makes four
    // entries, but the title hears of only three changes.
    Click(250, 50);
    EXPECT_EQ(toolkit().language(), "Türkçe");
    EXPECT_THAT(stored, ElementsAre("Türkçe", "English", "Türkçe", "Türkçe"));
    // Told only when the language really changed.
    EXPECT_THAT(UiLog(), ElementsAre("title.localize", "title.localize", "title.localize"));
}

TEST_F(Languages, UnknownNamesAreReportedAndChangeNothing) {
    EXPECT_FALSE(toolkit().SetLanguage("Klingon"));
    EXPECT_TRUE(game.engine().console().Contains("unknown language \"Klingon\""));
    // The name in a LanguageChoice is scene data and goes through the same check: outside the
    // known list it is neither set nor stored nor announced.
    game.Get<LanguageChoice>("UI Root/Turkish").language = "../../etc/passwd";
    Click(250, 50);
    EXPECT_EQ(toolkit().language(), "English");
    EXPECT_THAT(stored, IsEmpty());
    EXPECT_THAT(UiLog(), IsEmpty());
}

TEST_F(Languages, KnownListIsConfigurable) {
    // The switch follows the order of this list: two clicks lead from English over Deutsch to
    // Türkçe, and the third goes round to the start.
    toolkit().SetKnownLanguages({"English", "Deutsch", "Türkçe"});
    Click(50, 50);
    Click(50, 50);
    EXPECT_EQ(toolkit().language(), "Türkçe");
    Click(50, 50);
    EXPECT_EQ(toolkit().language(), "English");
    // A list without the current language moves to its first.
    toolkit().SetKnownLanguages({"Deutsch"});
    EXPECT_EQ(toolkit().language(), "Deutsch");
    // A language that has left the list can no longer be set, even though it was current a moment
    // ago.
    EXPECT_FALSE(toolkit().SetLanguage("English"));
    // An empty list is ignored, since it would leave no language to move to.
    toolkit().SetKnownLanguages({});
    EXPECT_THAT(toolkit().knownLanguages(), ElementsAre("Deutsch"));
}

TEST(LanguagesOffered, AreTheTextTablesColumns) {
    struct Case {
        const char* languages;
        std::vector<std::string> known;
        const char* starting;
    };
    // The first language listed is the one the game starts in; the second case leaves out English
    // to show that nothing depends on it.
    const Case cases[] = {
        {R"(["English", "Türkçe", "Deutsch"])", {"English", "Türkçe", "Deutsch"}, "English"},
        {R"(["Türkçe", "Deutsch"])", {"Türkçe", "Deutsch"}, "Türkçe"},
    };
    for (const Case& c : cases) {
        TestGame game;
        // Written before the start, so that the toolkit has its languages by the time it is asked.
        // The texts may be empty: the list of languages alone decides.
        game.WriteFile("texts.json",
                       std::string(R"({"languages": )") + c.languages + R"(, "texts": {}})");
        game.WriteScene("Main", R"({"objects": []})");
        game.Start("Main");
        const UiToolkit& toolkit = game.engine().system<UiToolkit>();
        EXPECT_EQ(toolkit.knownLanguages(), c.known) << c.languages;
        EXPECT_EQ(toolkit.language(), c.starting) << c.languages;
    }
}

TEST(SoundVolume, StaysWithinRangeAndIgnoresUnreadableValues) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": []})");
    game.Start("Main");
    UiToolkit& toolkit = game.engine().system<UiToolkit>();
    EXPECT_FLOAT_EQ(toolkit.soundVolume(), 1.0f);
    // The cases run on one toolkit and their order matters. NaN is ignored, so the volume stays at
    // the 1.0 to which 4.0 was cut just before; after -1.0 the same case would have to expect 0.
    const std::vector<std::pair<float, float>> cases = {
        {0.3f, 0.3f}, {-1.0f, 0.0f}, {4.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& [set, expected] : cases) {
        toolkit.SetSoundVolume(set);
        EXPECT_FLOAT_EQ(toolkit.soundVolume(), expected) << set;
    }
    EXPECT_TRUE(game.engine().console().Contains("sound volume nan ignored"));
}

TEST(ActivationCall, RefreshesShownWidgetsAtOnceAndLeavesChildrenTheirFlags) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Options", "active": false, "children": [
            {"name": "Volume", "components": {"UiRect": {}, "TouchArea": {},
                "Slider": {"foreground": "UI Root/Options/Volume/Fill"}},
             "children": [{"name": "Fill", "components": {"Sprite": {}}}]},
            {"name": "Advanced", "active": false}]}]}]})");
    game.Start("Main");
    game.Step();
    GameObject& options = game.Object("UI Root/Options");

    // A plain switch shows the slider a frame stale; the activation call does not.
    game.Get<Slider>("UI Root/Options/Volume").value = 0.3f;
    options.SetActive(true);
    // No step has passed since the switch, so the sprite is still full although the slider stands
    // at 0.3.
    EXPECT_FLOAT_EQ(game.Get<Sprite>("UI Root/Options/Volume/Fill").fillAmount, 1.0f);
    // Hidden again first, so that the call below really goes from hidden to shown.
    UiToolkit::SetActive(options, false);
    game.Get<Slider>("UI Root/Options/Volume").value = 0.6f;
    UiToolkit::SetActive(options, true);
    // Again no step in between: the 0.6 must have been passed to the sprite by the call itself.
    EXPECT_FLOAT_EQ(game.Get<Sprite>("UI Root/Options/Volume/Fill").fillAmount, 0.6f);

    EXPECT_TRUE(options.activeSelf());
    // Showing the parent does not touch a child's own flag, so a part that was hidden by itself
    // stays hidden.
    EXPECT_FALSE(game.Object("UI Root/Options/Advanced").activeSelf());
}

}  // namespace
}  // namespace wb::test
