/*
 * Checks that the help panel's columns are written from the current input bindings and the chosen
 * language. Each test starts a scene with three ControlsHelp components, steps a frame so they
 * fill in, then compares their lines. Starting the scene is left to the tests, which lets the
 * second one change language and bindings before the first frame is stepped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/menus/ControlsHelp.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;

// The help panel's three columns, as the menu places them.
class ControlsHelpTable : public ::testing::Test {
  public:
    void SetUp() override {
        game.WriteScene("Help", R"({"objects": [
            {"name": "Actions", "components": {"Label": {}, "ControlsHelp": {"column": "actions"}}},
            {"name": "Keys", "components": {"Label": {}, "ControlsHelp": {"column": "keys"}}},
            {"name": "Buttons", "components": {"Label": {}, "ControlsHelp": {"column": "buttons"}}}]})");
    }
    // The argument is the object's name in the scene ("Keys"), not the lower-case column setting
    // ("keys").
    std::vector<std::string> Lines(const char* column) {
        return game.Get<ControlsHelp>(column).Lines();
    }

    TestGame game;
};

TEST_F(ControlsHelpTable, EachRowGivesItsKeysAndButtonsFromTheBindings) {
    game.Start("Help");
    game.Step();
    EXPECT_THAT(Lines("Actions"),
                ElementsAre("[FFCC00]Action[-]", "Move", "Attack", "Skills 1, 2, 3",
                            "Health potion", "Power potion", "Pause", "Attribute panel", "Menus"));
    EXPECT_THAT(Lines("Keys"), ElementsAre("[FFCC00]Keyboard[-]", "W A S D, arrow keys", "J, Space",
                                           "1 2 3, K L ;", "Q", "E", "Esc", "Tab, C",
                                           "Tab, arrow keys, Enter, Esc"));
    EXPECT_THAT(Lines("Buttons"), ElementsAre("[FFCC00]Gamepad[-]", "Left stick, D-pad", "A",
                                              "X Y B", "LB", "RB", "Start", "Back", "D-pad, A, B"));
    // 27 characters cover the 19 of the heading, one line break and the 7 of "W A S D".
    EXPECT_EQ(game.Get<Label>("Keys").text.substr(0, 27), "[FFCC00]Keyboard[-]\nW A S D");
}

TEST_F(ControlsHelpTable, ARebindingShowsOnTheNextFrameInTheChosenLanguage) {
    game.Start("Help");
    game.engine().system<SavedGame>().plain().SetString("Language", "Türkçe");
    InputBindings& bindings = game.engine().system<UiSystem>().bindings();
    // A result of nullopt means the binding was accepted. The new key replaces both old ones:
    // Attack loses J and Space, and MoveUp loses W and the up arrow, so the remaining arrows are
    // listed by name.
    ASSERT_EQ(bindings.BindKey("Attack", "F"), std::nullopt);
    ASSERT_EQ(bindings.BindKey("MoveUp", "I"), std::nullopt);
    ASSERT_EQ(bindings.BindButton("Skill2", "RS"), std::nullopt);
    game.Step();
    EXPECT_EQ(Lines("Actions")[2], "Saldır");
    EXPECT_EQ(Lines("Keys")[1], "I A S D, Left Down Right") << "the up arrow walks no more";
    EXPECT_EQ(Lines("Keys")[2], "F");
    EXPECT_EQ(Lines("Buttons")[3], "X RS B");
    EXPECT_EQ(Lines("Buttons")[1], "Sol çubuk, Yön tuşları");
}

}  // namespace
}  // namespace wb::test
