/*
 * Tests the display settings at three levels: the list of window sizes that fit a screen, the
 * buttons that step through the choices, and the reading of stored choices. The page fixture
 * starts a scene with one DisplayOption per setting; a click changes the engine's DeviceSettings,
 * and the label is read a frame later. The last test leaves the buttons aside and feeds stored
 * values straight to ReadChoices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/menus/DisplayOption.h"
#include "platform/Console.h"
#include "platform/DeviceSettings.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using Size = std::pair<int, int>;

// A size is offered when both its sides fit, and an exact fit counts: 1366 x 768 is left out at
// 1366 x 740 because of its height, yet 1920 x 1080 is offered on a screen of just that size.
TEST(DisplayOption, TheSizesOfferedFitTheUsableScreen) {
    EXPECT_THAT(DisplayOption::SizesFitting(1366, 740),
                ElementsAre(Size{640, 360}, Size{960, 540}, Size{1280, 720}));
    EXPECT_THAT(DisplayOption::SizesFitting(1920, 1080),
                ElementsAre(Size{640, 360}, Size{960, 540}, Size{1280, 720}, Size{1366, 768},
                            Size{1600, 900}, Size{1920, 1080}));
    EXPECT_THAT(DisplayOption::SizesFitting(600, 300), ElementsAre(Size{640, 360}))
        << "the smallest is still offered; the window shrinks it to fit";
    EXPECT_EQ(DisplayOption::SizesFitting(0, 0).size(), 8u) << "a screen not known limits nothing";
}

class DisplayPage : public ::testing::Test {
  public:
    void SetUp() override {
        game.WriteScene("Display", R"({"objects": [
            {"name": "Fullscreen", "components": {"Label": {}, "DisplayOption": {"setting": "fullscreen", "caption": "Fullscreen#Label"}}},
            {"name": "Size", "components": {"Label": {}, "DisplayOption": {"setting": "size", "caption": "Size#Label"}}},
            {"name": "Vsync", "components": {"Label": {}, "DisplayOption": {"setting": "vsync", "caption": "Vsync#Label"}}},
            {"name": "Shake", "components": {"Label": {}, "DisplayOption": {"setting": "shake", "caption": "Shake#Label"}}}]})");
        game.Start("Display");
        game.Step();
    }
    // Calls the handler directly rather than tapping the screen, then steps a frame so the caption
    // can catch up with the new choice.
    void Click(const char* name) {
        game.Get<DisplayOption>(name).OnClick();
        game.Step();
    }
    std::string Caption(const char* name) { return game.Get<Label>(name).text; }

    TestGame game;
};

TEST_F(DisplayPage, EachButtonSwitchesItsChoiceAndVsyncAndShakeAreStored) {
    DeviceSettings& device = game.engine().device();
    // This screen admits six of the eight sizes, so from 1280 x 720 three clicks reach 1920 x 1080
    // and the fourth wraps round to 640 x 360.
    device.screenWidth = 1920;
    device.screenHeight = 1080;
    EXPECT_EQ(Caption("Fullscreen"), "Off");
    EXPECT_EQ(Caption("Size"), "1280 x 720");
    EXPECT_EQ(Caption("Shake"), "On");
    Click("Fullscreen");
    EXPECT_TRUE(device.fullscreen);
    EXPECT_EQ(Caption("Fullscreen"), "On");
    for (const char* expected : {"1366 x 768", "1600 x 900", "1920 x 1080", "640 x 360"}) {
        Click("Size");
        EXPECT_EQ(Caption("Size"), expected);
    }
    Click("Vsync");
    Click("Shake");
    EXPECT_TRUE(device.vsync);
    EXPECT_FALSE(device.screenShake);
    const PreferenceStore& store = game.engine().system<SavedGame>().plain();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.GetInt(DeviceSettings::kVsyncKey, -1), 1);
    EXPECT_EQ(store.GetInt(DeviceSettings::kScreenShakeKey, -1), 0);

    game.engine().system<SavedGame>().plain().SetString("Language", "Türkçe");
    game.Step();
    EXPECT_EQ(Caption("Shake"), "Kapalı");
}

TEST_F(DisplayPage, StoredChoicesAreCheckedAsTheyAreRead) {
    PreferenceStore& store = game.engine().system<SavedGame>().plain();
    struct Case {
        const char* what;
        std::function<void()> store;
        bool vsync;
        bool shake;
        int warnings;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, true, 0},
        {"both stored",
         [&] {
             store.SetInt("Vsync", 1);
             store.SetInt("ScreenShake", 0);
         },
         true, false, 0},
        {"out of range", [&] { store.SetInt("Vsync", 2); }, false, true, 1},
        {"a text", [&] { store.SetString("ScreenShake", "off"); }, false, true, 1},
    };
    for (const Case& test : cases) {
        // Each row needs an empty store: the 0 that "both stored" leaves under ScreenShake would
        // otherwise make the next row read shake as false.
        store.DeleteAll();
        test.store();
        DeviceSettings device;
        Console console;
        console.SetEcho(false);
        device.ReadChoices(store, console);
        EXPECT_EQ(device.vsync, test.vsync) << test.what;
        EXPECT_EQ(device.screenShake, test.shake) << test.what;
        // The console is new for each row, so its line count is the number of warnings ReadChoices
        // gave: one for a refused value, none for a missing one.
        EXPECT_EQ(static_cast<int>(console.lines().size()), test.warnings) << test.what;
    }
}

}  // namespace
}  // namespace wb::test
