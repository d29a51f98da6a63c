/*
 * Plays through the game's menu screens by tapping buttons in small scenes written as JSON and
 * checking which panels show, whether time runs and which scene is loaded. Fixtures build the
 * pause menu, the main menu and the wise man's pages; the Screens tests write their own scenes for
 * the intro, credits, end prompt and cover panel. Button supplies the JSON of one button and Tap
 * presses it by its path. Tests that walk through a table of cases call the fixture's SetUp again
 * for each row, so a row does not inherit the panels of the one before. The pause tests also use a
 * small component defined here, registered at the end so that scenes can name it.
 */
#include <gtest/gtest.h>

#include "game/core/Intro.h"
#include "game/core/SaveKeys.h"
#include "game/menus/Skill3Success.h"
#include "platform/SavedGame.h"
#include "platform/ui/Panel.h"
#include "tests/game/core/FlowTestSupport.h"

namespace wb::test {
namespace {

// Reads the object's own active flag. The panels checked with it are siblings under one root, so
// none is hidden merely by another being closed.
bool Shown(TestGame& game, const std::string& path) {
    return game.Object(path).activeSelf();
}

// Stands for whatever in a level stops when the game is paused.
class PauseHeard final : public Component {
  public:
    // Counts the calls instead of setting a flag, so a message delivered twice would show up as 2.
    int32_t heard = 0;
    void OnPauseGame() { ++heard; }
};

// The pause menu as the levels place it, with the level's display beside it.
class PauseFlow : public ::testing::Test {
  protected:
    // Builds the pause menu as a template and places it in a level under UI Root. The "./"
    // references start at the template's root, not at the button: Continue sits inside PausePanel,
    // yet reaches that panel as "./PausePanel" and its sibling as "./Backdrop".
    void SetUp() override {
        // Leaving the level loads "Menu", so a scene of that name has to exist, even an empty one.
        game.WriteScene("Menu", R"({"objects": []})");
        game.WriteFile(
            "templates/PauseMenu.json",
            "{\"name\": \"PauseMenu\", \"children\": [" +
                Button("Pause", "PauseButton",
                       R"("backdrop": "./Backdrop", "pausePanel": "./PausePanel")") +
                R"(, {"name": "Backdrop", "active": false},
            {"name": "PausePanel", "active": false, "children": [)" +
                Button("Continue", "ContinueButton",
                       R"("backdrop": "./Backdrop", "pausePanel": "./PausePanel")",
                       "[0, -100, 0]") +
                "," +
                Button("Install", "InstallButton",
                       R"("pausePanel": "./PausePanel", "installPanel": "./InstallPanel")",
                       "[0, 100, 0]") +
                "," +
                Button("Leave", "LeaveButton",
                       R"("toMenuDialog": "./ToMenu", "leavePanel": "./PausePanel")",
                       "[0, 200, 0]") +
                R"(]}, {"name": "InstallPanel", "active": false, "children": [)" +
                Button("Back", "BackButton",
                       R"("pausePanel": "./PausePanel", "installPanel": "./InstallPanel")") +
                R"(]}, {"name": "ToMenu", "active": false, "children": [)" +
                Button("Yes", "YesToMenuButton", "", "[-200, 0, 0]") + "," +
                Button("No", "NoTomenubutton",
                       R"("pausePanel": "./PausePanel", "toMenuDialog": "./ToMenu")",
                       "[200, 0, 0]") +
                "," + Button("LeaveGame", "LeaveGame", "", "[0, 200, 0]") + "]}]}");
        // Guard stands outside UI Root, so the pause message has to travel beyond the menu's own
        // objects to reach it.
        game.WriteScene("Level", R"({"objects": [{"name": "UI Root", "children": [
            {"name": "Camera"}, {"template": "PauseMenu"}]},
            {"name": "Guard", "components": {"PauseHeard": {}}}]})");
        game.Start("Level");
        game.Step();
    }
    float TimeScale() { return game.engine().time().timeScale(); }
    // Paths in the tests are written from the template's root; this adds where the level places
    // it, so "Pause" becomes "UI Root/PauseMenu/Pause".
    static std::string P(const std::string& path) { return "UI Root/PauseMenu/" + path; }
    TestGame game;
};

TEST_F(PauseFlow, EveryWayThroughThePausePanelEndsWithTheRightTimeAndPanels) {
    // One row is a path through the menu: the taps in order, then the time scale, the panels left
    // open and the scene expected at the end. Panels not named in shown must be closed. Rows that
    // stay in the level leave scene at its default.
    struct Case {
        std::vector<std::string> taps;
        float timeScale;
        std::vector<std::string> shown;
        std::string scene = "Level";
    };
    const std::vector<Case> cases = {
        {{"Pause"}, 0, {"Backdrop", "PausePanel"}},
        {{"Pause", "PausePanel/Continue"}, 1, {}},
        {{"Pause", "PausePanel/Install", "InstallPanel/Back", "PausePanel/Continue"}, 1, {}},
        {{"Pause", "PausePanel/Install"}, 0, {"Backdrop", "InstallPanel"}},
        {{"Pause", "PausePanel/Leave", "ToMenu/No"}, 0, {"Backdrop", "PausePanel"}},
        {{"Pause", "PausePanel/Leave", "ToMenu/Yes"}, 1, {}, "Menu"},
        // Leaving while paused: the menu must run, or its Play never starts.
        {{"Pause", "PausePanel/Leave", "ToMenu/LeaveGame"}, 1, {}, "Menu"},
    };
    for (const Case& c : cases) {
        // The trace names the last tap, so a row needs at least one; back() on an empty list is
        // undefined.
        SCOPED_TRACE(c.taps.back() + " after " + std::to_string(c.taps.size() - 1) + " taps");
        // Starts the level afresh with its panels closed. The framework has already run SetUp once
        // before the test body, so the first row simply runs it again.
        SetUp();
        for (const std::string& tap : c.taps) Tap(game, P(tap));
        EXPECT_EQ(TimeScale(), c.timeScale);
        // Has to stop the test on a mismatch, since the lookups below name objects that exist in
        // the level alone.
        ASSERT_EQ(game.engine().scenes().currentName(), c.scene);
        // The "Menu" scene written by this fixture holds no objects, so there are no panels to
        // look up after leaving.
        if (c.scene != "Level") continue;
        for (const char* panel : {"Backdrop", "PausePanel", "InstallPanel", "ToMenu"}) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), panel) != c.shown.end();
            EXPECT_EQ(Shown(game, P(panel)), expected) << panel;
        }
        // The level's camera object is expected to be off exactly while some panel is open: after
        // Pause it is hidden, after Continue it is back.
        EXPECT_EQ(Shown(game, "UI Root/Camera"), c.shown.empty());
    }
}

// Opening the install panel tells the whole level the game is paused, once.
TEST_F(PauseFlow, TheInstallPanelTellsEveryObjectTheGameIsPaused) {
    Tap(game, P("Pause"));
    // Pausing alone stops time but sends no message; the count rises with the install panel, one
    // tap later.
    EXPECT_EQ(game.Get<PauseHeard>("Guard").heard, 0);
    Tap(game, P("PausePanel/Install"));
    EXPECT_EQ(game.Get<PauseHeard>("Guard").heard, 1);
}

TEST_F(PauseFlow, BackFromTheSubPanelStopsTheGameWhateverItWasSetTo) {
    Tap(game, P("Pause"));
    Tap(game, P("PausePanel/Install"));
    // Time was already 0 from the pause. Setting it to 1 here means the final 0 can come only from
    // Back itself, not from a value left untouched.
    game.engine().time().SetTimeScale(1);
    Tap(game, P("InstallPanel/Back"));
    EXPECT_EQ(TimeScale(), 0);
}

// The main menu's dialogs, each over the backdrop, as the menu scene wires them.
class MainMenu : public ::testing::Test {
  protected:
    // Unlike the pause template, this scene wires its buttons with full paths from UI Root. The
    // saved scene and the language are stored each time it runs, so the rows after a reset find
    // them present again.
    void SetUp() override {
        const std::string backdrop = R"("backdrop": "UI Root/Backdrop")";
        game.WriteScene(
            "Menu",
            R"({"objects": [{"name": "UI Root", "children": [{"name": "Backdrop", "active": false},)" +
                Button("Options", "OptionButton",
                       backdrop + R"(, "optionsPanel": "UI Root/OptionsPanel")", "[-300, 0, 0]") +
                "," +
                Button("Help", "HelpButton", backdrop + R"(, "helpPanel": "UI Root/HelpPanel")",
                       "[-150, 0, 0]") +
                "," +
                Button("Quit", "QuitGame", backdrop + R"(, "quitDialog": "UI Root/QuitDialog")",
                       "[0, 0, 0]") +
                "," + Button("Rate", "RateUsBegin", "", "[150, 0, 0]") + "," +
                Button("Facebook", "FacebookBegin", "", "[300, 0, 0]") + "," +
                Button("Twitter", "TwitterBegin", "", "[450, 0, 0]") +
                R"(, {"name": "OptionsPanel", "active": false, "children": [)" +
                Button("Reset", "ResetButton",
                       backdrop + R"(, "resetDialog": "UI Root/ResetDialog")", "[0, 200, 0]") +
                "," +
                Button("Close", "CloseButton",
                       backdrop + R"(, "optionsPanel": "UI Root/OptionsPanel")", "[0, 300, 0]") +
                R"(]}, {"name": "ResetDialog", "active": false, "children": [)" +
                Button(
                    "Yes", "YesResetMenu",
                    R"("optionsPanel": "UI Root/OptionsPanel", "resetDialog": "UI Root/ResetDialog")",
                    "[-200, -200, 0]") +
                "," +
                Button(
                    "No", "NoResetMenu",
                    R"("optionsPanel": "UI Root/OptionsPanel", "resetDialog": "UI Root/ResetDialog")",
                    "[200, -200, 0]") +
                R"(]}, {"name": "HelpPanel", "active": false, "children": [)" +
                Button("Close", "CloseHelpButton",
                       backdrop + R"(, "helpPanel": "UI Root/HelpPanel")", "[0, 300, 0]") +
                R"(]}, {"name": "QuitDialog", "active": false, "children": [)" +
                Button("Yes", "YesButton", "", "[-200, 200, 0]") + "," +
                Button("No", "Nobutton", backdrop + R"(, "quitDialog": "UI Root/QuitDialog")",
                       "[200, 200, 0]") +
                "]}]}]}");
        game.Start("Menu");
        SavedGame& stores = game.engine().system<SavedGame>();
        // The two values live in different stores, NowScene in the secure one and Language in the
        // plain one, so a reset has to reach both to pass.
        stores.secure().SetString(SaveKeys::NowScene, "Cave");
        stores.plain().SetString(SaveKeys::Language, "Türkçe");
        game.Step();
    }
    TestGame game;
};

// The reset dialog opens on top of the options panel, which stays open underneath; both answers
// therefore lead back to the options with the backdrop still up. The Facebook and Twitter buttons
// are expected to open neither a panel nor an address.
TEST_F(MainMenu, EachDialogOpensOverTheBackdropAndClosesWithTheGameRunning) {
    struct Case {
        std::vector<std::string> taps;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {{"Options"}, {"Backdrop", "OptionsPanel"}},
        {{"Options", "OptionsPanel/Close"}, {}},
        {{"Options", "OptionsPanel/Reset"}, {"Backdrop", "OptionsPanel", "ResetDialog"}},
        {{"Options", "OptionsPanel/Reset", "ResetDialog/No"}, {"Backdrop", "OptionsPanel"}},
        {{"Options", "OptionsPanel/Reset", "ResetDialog/Yes"}, {"Backdrop", "OptionsPanel"}},
        {{"Help"}, {"Backdrop", "HelpPanel"}},
        {{"Help", "HelpPanel/Close"}, {}},
        {{"Quit"}, {"Backdrop", "QuitDialog"}},
        {{"Quit", "QuitDialog/No"}, {}},
        {{"Facebook", "Twitter"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.back() + " after " + std::to_string(c.taps.size() - 1) + " taps");
        SetUp();
        for (const std::string& tap : c.taps) Tap(game, "UI Root/" + tap);
        for (const char* panel :
             {"Backdrop", "OptionsPanel", "ResetDialog", "HelpPanel", "QuitDialog"}) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), panel) != c.shown.end();
            EXPECT_EQ(Shown(game, std::string("UI Root/") + panel), expected) << panel;
        }
        // These hold for each row: the menu's dialogs do not stop time the way the pause panel
        // does, and opening the quit dialog or answering No does not ask the engine to quit.
        EXPECT_EQ(game.engine().time().timeScale(), 1);
        EXPECT_FALSE(game.engine().quitRequested());
        EXPECT_TRUE(game.urls().opened.empty());
        // Only the reset's Yes forgets the saved game and the language.
        const bool reset = c.taps.back() == "ResetDialog/Yes";
        SavedGame& stores = game.engine().system<SavedGame>();
        // After "ResetDialog/Yes" both keys must be gone; after any other last tap both must
        // remain, including when the dialog was opened and refused.
        EXPECT_EQ(stores.secure().HasKey(SaveKeys::NowScene), !reset);
        EXPECT_EQ(stores.plain().HasKey(SaveKeys::Language), !reset);
    }
}

TEST_F(MainMenu, QuitsOnYesAndRateOpensTheStorePage) {
    Tap(game, "UI Root/Rate");
    // Stops the test if nothing was opened, since the next line reads the first element.
    ASSERT_EQ(game.urls().opened.size(), 1u);
    EXPECT_EQ(game.urls().opened[0], game.engine().assets().Setting("storePage"));
    Tap(game, "UI Root/Quit");
    Tap(game, "UI Root/QuitDialog/Yes");
    // Quitting is a request recorded by the engine, so the test can go on and read it after the
    // tap.
    EXPECT_TRUE(game.engine().quitRequested());
}

class Story : public ::testing::Test {
  protected:
    // Sets up five pages, each with a button that holds references to all five, and a hero who
    // starts at x = 10. The wise man's trigger has radius 2 and the hero's sphere 0.5, so they
    // touch within 2.5 of each other and the hero begins well outside.
    void Start() {
        std::string pages, refs;
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            refs += std::string(i > 1 ? ", " : "") + "\"page" + n + "\": \"UI Root/Page" + n + "\"";
        }
        // A second loop is needed because each page's button is given the full refs list, which is
        // complete only once the first loop has ended.
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            pages += std::string(i > 1 ? ", " : "") + R"({"name": "Page)" + n +
                     R"(", "active": false, "children": [)" +
                     Button("BackButton" + n, "WiseClosedPanel", refs) + "]}";
        }
        game.WriteScene("Level", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0],
             "components": {"Collider": {"shape": "sphere", "radius": 0.5}}},
            {"name": "Wise Man", "components": {"Collider": {"shape": "sphere", "radius": 2, "isTrigger": true},
                "AudioSource": {}, "WiseManTrigger": {)" +
                                     refs + R"(, "greetingSound": "sound:Footstep1"}}},
            {"name": "UI Root", "children": [)" +
                                     pages + "]}]}");
        game.Start("Level");
        game.Step();
    }
    // Moves the hero in one jump and steps a frame, in which the trigger can notice that he has
    // entered or left.
    void Walk(float x) {
        game.Object("Hero").transform().SetPosition(Vec3(x, 0.0f, 0.0f));
        game.Step();
    }
    // Gives the number of the single open page, 0 when none is open and -1 when several are. With
    // pages 2 and 3 open, open becomes 2 and then -1, and further open pages keep it at -1, so a
    // page left open behind the next one fails the comparison.
    int OpenPage() {
        int open = 0;
        for (int i = 1; i <= 5; ++i) {
            if (Shown(game, "UI Root/Page" + std::to_string(i))) open = open ? -1 : i;
        }
        return open;
    }
    TestGame game;
};

TEST_F(Story, TheWiseMansPagesTurnWithTheGameStoodStillFromPageTwoToTheEnd) {
    Start();
    Walk(0);
    EXPECT_EQ(OpenPage(), 1);
    EXPECT_EQ(game.engine().time().timeScale(), 1);
    // Stops at page 4 because each of these taps must lead to a following page; the fifth button
    // closes the story and is tested apart.
    for (int page = 1; page <= 4; ++page) {
        Tap(game, "UI Root/Page" + std::to_string(page) + "/BackButton" + std::to_string(page));
        EXPECT_EQ(OpenPage(), page + 1);
        EXPECT_EQ(game.engine().time().timeScale(), 0);
    }
    // A scale of neither 0 nor 1 shows that closing the last page sets time to 1 outright,
    // whatever it was before.
    game.engine().time().SetTimeScale(0.5f);
    Tap(game, "UI Root/Page5/BackButton5");
    EXPECT_EQ(OpenPage(), 0);
    EXPECT_EQ(game.engine().time().timeScale(), 1);
}

TEST_F(Story, WalkingAwayClosesEveryPageAndComingBackStartsAgain) {
    Start();
    Walk(0);
    Tap(game, "UI Root/Page1/BackButton1");
    game.engine().time().SetTimeScale(1);  // physics needs moving time to see him leave
    Walk(10);
    EXPECT_EQ(OpenPage(), 0);
    Walk(0);
    // The story had reached page 2 before he left, so a 1 here shows that it restarts instead of
    // resuming.
    EXPECT_EQ(OpenPage(), 1);
}

// With two enemies in the scene, the watch follows the one listed first: destroying Creature
// clears it although Henchman is still there. With no enemy at all it is cleared within the first
// three frames.
TEST(SkillWatch, TheThirdSkillWaitsForTheFirstEnemyOnlyOrIsFreeWithoutOne) {
    for (bool withEnemy : {true, false}) {
        TestGame game;
        game.WriteScene("Lair", std::string(R"({"objects": [)") +
                                    (withEnemy ? R"({"name": "Creature", "tag": "Enemy"},
                                                   {"name": "Henchman", "tag": "Enemy"},)"
                                               : "") +
                                    R"({"name": "Watch", "components": {"Skill3Success": {}}}]})");
        game.Start("Lair");
        game.Step(3);
        Skill3Success& watch = game.Get<Skill3Success>("Watch");
        EXPECT_EQ(watch.cleared, !withEnemy);
        if (!withEnemy) continue;
        // The frames stepped after this give the removal and the watch time to take effect before
        // cleared is read.
        game.engine().Destroy(game.Object("Creature"));
        game.Step(2);
        EXPECT_TRUE(watch.cleared);  // the henchman still stands
    }
}

class Screens : public ::testing::Test {
  protected:
    TestGame game;
};

// At sixty frames a second five seconds are 300 frames. Step already makes one GUI pass, and the
// intro's time advances with each pass, so one extra OnGui call per frame brings it down to 300 /
// 2 = 150, give or take 2.
TEST_F(Screens, TheIntroLastsFiveSecondsOrHalfWithTwoGuiPassesAFrame) {
    game.WriteScene("Menu", R"({"objects": []})");
    game.WriteScene("Intro", R"({"objects": [{"name": "Intro", "components": {
        "Intro": {"introImage": "Wakeblade", "levelToLoad": "Menu"}}}]})");
    for (int passes : {1, 2}) {
        SCOPED_TRACE(std::to_string(passes) + " passes");
        game.Start("Intro");
        Intro& intro = game.Get<Intro>("Intro");
        int frames = 0;
        // The limit of 400 frames ends the loop if the intro never leaves; it lies well above the
        // 302 still accepted.
        while (game.engine().scenes().currentName() == "Intro" && frames < 400) {
            game.Step();
            // The scene is checked again because Step may just have loaded the menu, and intro
            // refers to a component of the scene that was left.
            if (passes == 2 && game.engine().scenes().currentName() == "Intro") intro.OnGui();
            ++frames;
        }
        EXPECT_NEAR(frames, 300 / passes, 2);
    }
}

TEST_F(Screens, TheCreditsReturnToTheMenuAfterFortySeconds) {
    game.WriteScene("Menu", R"({"objects": []})");
    game.WriteScene("Credits",
                    R"({"objects": [{"name": "Credits", "components": {"CreditsMenu": {}}}]})");
    game.Start("Credits");
    // 2399 frames are just under forty seconds (2400 at sixty a second), and the two after it
    // reach 2401, so the change must fall within that narrow gap.
    game.Step(2399);
    EXPECT_EQ(game.engine().scenes().currentName(), "Credits");
    game.Step(2);
    EXPECT_EQ(game.engine().scenes().currentName(), "Menu");
}

TEST_F(Screens, TheEndPromptShowsAfterTheVictoryUntilYesOrNo) {
    game.WriteScene("Arena", "{\"objects\": [" + Button("Victory", "GameVictory") + "]}");
    game.WriteScene(
        "Menu",
        R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Finish", "active": false, "children": [)" +
            Button("Yes", "YesFinishMenu", R"("finishPanel": "UI Root/Finish")", "[-200, 0, 0]") +
            "," +
            Button("No", "NoFinishMenu", R"("finishPanel": "UI Root/Finish")", "[200, 0, 0]") +
            R"(]},
        {"name": "Check", "components": {"FinishCheck": {"finishPanel": "UI Root/Finish"}}}]}]})");
    // Both answers run in the same game, "No" first. The second pass therefore also shows that a
    // new victory brings the prompt back after it was once answered.
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        game.Start("Arena");
        PreferenceStore& saved = game.engine().system<SavedGame>().secure();
        // Stored before the victory so that the end of the pass can tell what the answer did to
        // them: No keeps both keys, Yes removes both.
        saved.SetString(SaveKeys::NowScene, "Cave");
        game.engine().system<SavedGame>().plain().SetString(SaveKeys::Language, "Türkçe");
        game.Step();
        Tap(game, "Victory");
        game.Step();
        ASSERT_EQ(game.engine().scenes().currentName(), "Menu");
        EXPECT_TRUE(Shown(game, "UI Root/Finish"));
        game.Start("Menu");  // a later session still asks
        game.Step();
        EXPECT_TRUE(Shown(game, "UI Root/Finish"));
        Tap(game, std::string("UI Root/Finish/") + answer);
        EXPECT_FALSE(Shown(game, "UI Root/Finish"));
        // Loading the menu once more shows that the answer settled the question for good, rather
        // than merely hiding the panel that was open.
        game.Start("Menu");
        game.Step();
        EXPECT_FALSE(Shown(game, "UI Root/Finish"));
        SavedGame& stores = game.engine().system<SavedGame>();
        const bool wiped = std::string(answer) == "Yes";
        EXPECT_EQ(stores.secure().HasKey(SaveKeys::NowScene), !wiped);
        EXPECT_EQ(stores.plain().HasKey(SaveKeys::Language), !wiped);
    }
}

// The cover is 4000 units on each side and lies at depth 100 over the pause button. While it still
// has some alpha it takes the tap, so the backdrop stays hidden; the same tap gets through once
// its alpha has reached 0.
TEST_F(Screens, TheCoverPanelCatchesATapAtOneSecondAndLetsOneThroughOnceGone) {
    game.WriteScene("Level",
                    R"({"objects": [{"name": "UI Root", "children": [)" +
                        Button("Pause", "PauseButton", R"("backdrop": "UI Root/Backdrop")") +
                        R"(, {"name": "Backdrop", "active": false},
        {"name": "Cover", "components": {"UiRect": {"width": 4000, "height": 4000},
            "Panel": {"depth": 100}, "TouchArea": {}, "BeginStopPanel": {}}}]}]})");
    game.Start("Level");
    game.Step(58);
    Tap(game, "UI Root/Pause");  // one second in
    EXPECT_FALSE(Shown(game, "UI Root/Backdrop"));
    EXPECT_GT(game.Get<Panel>("UI Root/Cover").alpha, 0.0f);
    while (game.Get<Panel>("UI Root/Cover").alpha > 0.0f) game.Step();
    // Gone after about 1.9 s: slow at first, faster as it goes.
    EXPECT_GT(game.engine().time().frameCount(), 105u);
    // The two bounds put the end between 105 and 125 frames, about 1.75 to 2.08 seconds at sixty
    // frames a second.
    EXPECT_LT(game.engine().time().frameCount(), 125u);
    Tap(game, "UI Root/Pause");
    EXPECT_TRUE(Shown(game, "UI Root/Backdrop"));
}

}  // namespace
}  // namespace wb::test

using wb::test::PauseHeard;

// Makes the component known by name, so that the level can list "PauseHeard" for Guard, and binds
// the name OnPauseGame to the method that counts. Without that binding the pause message would
// have nothing to call here.
WB_COMPONENT(PauseHeard) {
    type.Field("heard", &PauseHeard::heard).Op("OnPauseGame", &PauseHeard::OnPauseGame);
}
