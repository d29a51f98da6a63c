/*
 * These tests play the shipped menu and first level through key events and check what a player
 * would see. A key press goes into the headless input and takes two frames, Tab moves the focus
 * until the wanted button has it, and Enter confirms. Panels are then looked up by path, and a
 * closed one is expected not to be found. A scene must be opened and its cover faded before the
 * keys are tried.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "platform/Engine.h"
#include "platform/SavedGame.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

// The shipped menu and first level played with the keys alone, as the window reports them:
// each key with its action and its menu command.
class KeyboardPlay : public ::testing::Test {
  protected:
    UiSystem& ui() { return engine_->system<UiSystem>(); }
    // Press and release each get a frame of their own. The action and the menu command go in
    // together, so what is open decides which one counts: Esc pauses a level but backs out of a
    // menu.
    void Key(const std::string& action, const std::string& command) {
        ui().headless().KeyDown(action, command);
        game_.Step(1);
        ui().headless().KeyUp(action, command);
        game_.Step(1);
    }
    void Esc() { Key("Pause", "Back"); }
    void Enter() { Key("", "Confirm"); }
    // Tab until the button named `name` has the focus; false if it never comes.
    bool TabTo(const std::string& name) {
        // The focus is checked before each Tab, so a button that already has it costs no key
        // press. Nothing may be focused at first, hence the null check.
        for (int tab = 0; tab < 40; ++tab) {
            const TouchArea* focused = ui().focused();
            if (focused && focused->gameObject().name() == name) return true;
            Key("Attributes", "FocusNext");
        }
        return false;
    }
    bool Shown(const std::string& path) { return engine_->Find(path) != nullptr; }
    // Opens the scene and waits for its cover, which holds every touch meanwhile, to fade.
    void OpenScene(const char* scene) {
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(game_.Open(scene));
        Panel& cover = *engine_->Find("UI Root/CoverPanel")->GetComponent<Panel>();
        for (int frame = 0; frame < 600 && cover.alpha > 0.0f; ++frame) game_.Step(1);
        // The loop also ends when its 600 frames run out, so this tells a faded cover from one
        // that is stuck.
        ASSERT_EQ(cover.alpha, 0.0f);
    }
    // The hero is looked up on each call, because opening a scene brings in a new one. A scene
    // without the tag must not call this.
    GameObject& hero() { return *engine_->FindWithTag("PlayerNinja"); }

    ShippedGame game_;
    // Members are initialised in the order they are declared, so game_ has to stay above this
    // pointer.
    Engine* engine_ = &game_.engine();
};

TEST_F(KeyboardPlay, AnyKeyClickOrTapSkipsTheIntro) {
    const std::pair<const char*, std::function<void(HeadlessInput&)>> presses[] = {
        {"a key with no meaning", [](HeadlessInput& in) { in.KeyDown("", "", "X"); }},
        {"Esc, which skips rather than quits",
         [](HeadlessInput& in) { in.KeyDown("Pause", "Back", "Escape"); }},
        {"a tap",
         [](HeadlessInput& in) {
             // Down and up arrive with no frame between them, so even a tap that begins and ends
             // inside one frame must skip the intro.
             in.PointerDown(1, 640, 360);
             in.PointerUp(1, 640, 360);
         }},
    };
    for (const auto& [what, press] : presses) {
        ASSERT_TRUE(game_.Open("Intro"));
        game_.Step(2);
        press(ui().headless());
        // The tight limit tells a skip from the intro ending by itself, for which the game flow
        // test allows up to 320 frames.
        EXPECT_TRUE(game_.StepUntil("Menu", 10)) << what;
    }
}

TEST_F(KeyboardPlay, InTheMenuEscAsksBeforeQuittingClosesWhatIsOpenAndTabEnterReachPlay) {
    OpenScene("Menu");
    Esc();
    EXPECT_TRUE(Shown("UI Root/QuitDialog"));
    EXPECT_EQ(engine_->scene().name(), "Menu") << "the game keeps running";
    Esc();
    EXPECT_FALSE(Shown("UI Root/QuitDialog"));
    EXPECT_FALSE(Shown("UI Root/Backdrop"));

    ASSERT_TRUE(TabTo("OptionButton"));
    Enter();
    ASSERT_TRUE(Shown("UI Root/OptionsPanel"));
    Esc();  // closes the options, and only them
    EXPECT_FALSE(Shown("UI Root/OptionsPanel"));
    // The Esc that closed the options must not also reach the menu beneath, where it would ask
    // about quitting.
    EXPECT_FALSE(Shown("UI Root/QuitDialog"));

    ASSERT_TRUE(TabTo("StartButton"));
    Enter();
    EXPECT_TRUE(game_.StepUntil("Loading", 120));
}

TEST_F(KeyboardPlay, WhilePlayingTheArrowsWalkAndEscPausesAndResumes) {
    OpenScene("MapStart");
    EXPECT_TRUE(ui().FocusableAreas().empty()) << "nothing takes the focus from the arrows";
    Esc();
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    EXPECT_TRUE(Shown("UI Root/PauseMenu/PausePanel"));
    // Time stands still here, so this also checks that keys are still handled at a time scale of
    // 0.
    Esc();
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    EXPECT_FALSE(Shown("UI Root/PauseMenu/PausePanel"));
    EXPECT_TRUE(Shown("UI Root/Camera/Anchor-BottomRight"));
}

TEST_F(KeyboardPlay, TheWiseMansFivePagesTurnWithEnter) {
    OpenScene("MapStart");
    hero().transform().SetPosition(engine_->Find("Markers/WiseMan")->transform().position() +
                                   Vec3(0.0f, 0.0f, -1.0f));
    game_.Step(2);
    for (int page = 1; page <= 5; ++page) {
        const std::string path = "UI Root/WiseManDialog/Page" + std::to_string(page);
        ASSERT_TRUE(Shown(path)) << path;
        Enter();
        // Each Enter must close just its own page; the next pass then requires the following one
        // to be open.
        EXPECT_FALSE(Shown(path)) << path;
    }
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

TEST_F(KeyboardPlay, APurchaseAtTheMerchantWithKeysAlone) {
    OpenScene("MapStart");
    const std::string center = "UI Root/Camera/Anchor-Center/";
    auto& coins =
        *engine_->Find("UI Root/Camera/Anchor-TopRight/Panel/Coins")->GetComponent<CoinsNum>();
    auto& potions =
        *engine_->Find("UI Root/Camera/Anchor-TopRight/Panel/Blood")->GetComponent<BloodNum>();
    // Enough coins are set for a purchase, but the price is left open: the check below asks only
    // that some were spent.
    coins.coins = 200;
    // The shipped level decides how many potions the hero starts with, so the result is compared
    // with this count.
    const int32_t before = potions.bloodNum;
    hero().transform().SetPosition(engine_->Find("Merchant")->transform().position() +
                                   Vec3(1.6f, 0.0f, 0.0f));
    game_.Step(2);
    ASSERT_TRUE(Shown(center + "SalesTalkPanel"));
    Enter();  // the talk's Continue
    EXPECT_FALSE(Shown(center + "SalesTalkPanel"));
    ASSERT_TRUE(TabTo("BloodSaleButton"));
    Enter();
    ASSERT_TRUE(Shown(center + "BloodSaleNumPanel"));
    ASSERT_TRUE(TabTo("NumJiaButton"));  // one more
    Enter();
    ASSERT_TRUE(TabTo("SureBuyButton"));
    Enter();
    // A single press of the plus button buys exactly one potion, so the chosen amount must start
    // at 0.
    EXPECT_EQ(potions.bloodNum, before + 1);
    EXPECT_LT(coins.coins, 200);
    Esc();  // the item panel's close
    EXPECT_FALSE(Shown(center + "BloodSaleNumPanel"));
}

TEST_F(KeyboardPlay, TheControlsPageRebindsAKeyRefusesOneInUseAndResets) {
    OpenScene("Menu");
    const std::string page = "UI Root/ControlsPanel/";
    // Both lambdas find their label afresh on every call and follow the result unchecked, so the
    // controls page must be open when they are used.
    auto message = [&] { return engine_->Find(page + "Message")->GetComponent<Label>()->text; };
    auto caption = [&] {
        return engine_->Find(page + "AttackKey/Label")->GetComponent<Label>()->text;
    };
    ASSERT_TRUE(TabTo("OptionButton"));
    Enter();
    ASSERT_TRUE(TabTo("ControlsButton"));
    Enter();
    ASSERT_TRUE(Shown("UI Root/ControlsPanel"));
    game_.Step(1);
    EXPECT_EQ(caption(), "J");

    ASSERT_TRUE(TabTo("AttackKey"));
    Enter();
    EXPECT_EQ(caption(), "...");
    ui().headless().KeyDown("", "", "F");  // the new key, whatever it meant before
    game_.Step(2);
    EXPECT_EQ(caption(), "F");
    // The new key must take effect at once and also be written to the plain store.
    EXPECT_EQ(ui().bindings().KeyOf("Attack"), "F");
    EXPECT_EQ(engine_->system<SavedGame>().plain().GetString("Keys.Attack", ""), "F");

    // The focus is still on the attack key's button, so Enter starts listening again without a
    // Tab.
    Enter();
    ui().headless().KeyDown("HealthPotion", "", "Q");
    game_.Step(2);
    EXPECT_EQ(caption(), "F") << "Q is the health potion's";
    EXPECT_EQ(message(), "Health potion already uses it: pick another.");

    Enter();
    ui().headless().KeyDown("Pause", "Back", "Escape");  // Esc keeps the key
    game_.Step(2);
    EXPECT_EQ(caption(), "F");
    EXPECT_TRUE(Shown("UI Root/ControlsPanel")) << "the Esc that gives up closes nothing";

    // The attack key is F at this point, so the J below can come only from the reset.
    ASSERT_TRUE(TabTo("ResetBindingsButton"));
    Enter();
    EXPECT_EQ(caption(), "J");
    // One Esc closes one layer: the controls page goes, and the options it was opened from stay.
    Esc();
    EXPECT_FALSE(Shown("UI Root/ControlsPanel"));
    EXPECT_TRUE(Shown("UI Root/OptionsPanel"));
}

}  // namespace
}  // namespace wb::test
