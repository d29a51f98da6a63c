/*
 * Checks which text a label shows for its key as the stored language, the saved game and the
 * toolkit's list of known languages change. A test opens a generated menu through Start, which can
 * fill the stores from an empty scene first, then alters a store, a key or the toolkit and steps a
 * frame before reading the labels back. Shown gathers the ten menu labels into one map, which is
 * compared whole with kEnglish or kTurkish. Stored values carry over from one scene start to the
 * next, and both the prepared starts and the "next run" checks depend on that.
 */
#include <algorithm>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/localisation/LanguagesSystemControl.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiToolkit.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Keys match exactly, so a spelling such as "Contry" has to stay as the table has it. Both
// expected maps need exactly these keys, because Shown() makes one entry for each and the maps are
// compared whole.
constexpr const char* kKeys[] = {"Play",  "Flag", "Contry",  "Language", "Voice",
                                 "Sound", "Back", "QuitOne", "QuitTwo",  "DescBoss1"};

// Main menu style labels, one per key, a Türkçe button of the toolkit's language control, and
// a closed panel with a label of its own.
std::string MenuScene() {
    // Each entry ends in a comma, which is valid JSON only because the Turkish button follows the
    // list. The text "placeholder" matches no expectation, so a label that is never translated
    // fails.
    std::string labels;
    for (const char* key : kKeys) {
        labels += R"({"name": ")" + std::string(key) +
                  R"(", "components": {"UiRect": {}, "Label": {"text": "placeholder"},
            "LanguagesSystemControl": {"textKey": ")" +
                  key + R"("}}},)";
    }
    // The button is 100 by 100 at the top left, so the press at (50, 50) in ClickTurkish lands on
    // it.
    return R"({"objects": [{"name": "UI Root", "children": [)" + labels + R"(
        {"name": "Turkish", "position": [0, 0, 0], "components": {
            "UiRect": {"width": 100, "height": 100, "anchor": "TopLeft"}, "TouchArea": {},
            "LanguageChoice": {"language": "Türkçe"}}},
        {"name": "Pause", "active": false, "children": [
            {"name": "Menu", "components": {"UiRect": {}, "Label": {"text": "placeholder"},
                "LanguagesSystemControl": {"textKey": "Menu"}}}]}]}]})";
}

class Localisation : public ::testing::Test {
  protected:
    // Opens the menu with the stores as `prepare` leaves them, and runs its first frame.
    void Start(const std::function<void(SavedGame&)>& prepare = {},
               const std::function<void()>& beforeFirstFrame = {}) {
        game.WriteScene("Menu", MenuScene());
        // The stores are reached through a running engine, so an empty scene is started first. It
        // holds no label that could react to the values before the menu is loaded.
        if (prepare) {
            game.WriteScene("Empty", R"({"objects": []})");
            game.Start("Empty");
            prepare(game.engine().system<SavedGame>());
        }
        game.Start("Menu");
        // Runs with the menu loaded but its first frame not yet stepped, so that frame already
        // sees what the callback changed.
        if (beforeFirstFrame) beforeFirstFrame();
        game.Step();
    }

    std::map<std::string, std::string> Shown() {
        std::map<std::string, std::string> shown;
        for (const char* key : kKeys) shown[key] = Text(std::string("UI Root/") + key);
        return shown;
    }
    std::string Text(const std::string& path) { return game.Get<Label>(path).text; }
    SavedGame& saved() { return game.engine().system<SavedGame>(); }
    UiToolkit& toolkit() { return game.engine().system<UiToolkit>(); }

    // Press and release both come before the single Step, so the choice and the labels' answer to
    // it have to fit in that one frame.
    void ClickTurkish() {
        HeadlessInput& input = game.engine().system<UiSystem>().headless();
        input.PointerDown(0, 50, 50);
        input.PointerUp(0, 50, 50);
        game.Step();
    }

    // Counts the lines instead of asking whether one exists, so that a message repeated every
    // frame is noticed.
    int ConsoleLinesWith(const std::string& fragment) {
        const auto lines = game.engine().console().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find(fragment) != std::string::npos;
        }));
    }

    TestGame game;
};

// Labels are compared by their raw text, so the colour markup around a word, as in [FFCC00]Yes[-],
// is part of the expected string.
const std::map<std::string, std::string> kEnglish = {
    {"Play", "Play"},
    {"Flag", "USA"},
    {"Contry", "USA"},
    {"Language", "English"},
    {"Voice", "Sound"},
    {"Sound", "Sound"},
    {"Back", "Back"},
    {"QuitOne", "[FFCC00]Yes[-]"},
    {"QuitTwo", "[FFCC00]No[-]"},
    {"DescBoss1",
     "Ha! So you mean to take this dungeon back? You, half awake and alone? I have not laughed "
     "like this in ten years."}};

const std::map<std::string, std::string> kTurkish = {
    {"Play", "Oyna"},
    {"Flag", "TR"},
    {"Contry", "TR"},
    {"Language", "Türkçe"},
    {"Voice", "Ses"},
    {"Sound", "Ses"},
    {"Back", "Geri"},
    {"QuitOne", "[FFCC00]Evet[-]"},
    {"QuitTwo", "[FFCC00]Hayır[-]"},
    {"DescBoss1",
     "Ha! Demek bu zindanı geri almaya niyetlisin? Sen mi, yarı uyanık ve yapayalnız? On yıldır "
     "böyle gülmemiştim."}};

TEST_F(Localisation, WithNothingStoredEveryLabelIsEnglishAndTheGameWritesNoChoice) {
    Start();
    EXPECT_EQ(Shown(), kEnglish);
    EXPECT_EQ(toolkit().language(), "English");
    game.Step(3);
    // Looks for the key itself, since a stored "English" would show the same labels as no choice
    // at all.
    EXPECT_FALSE(saved().plain().HasKey(SaveKeys::Language));
}

TEST_F(Localisation, PickingTurkishTranslatesEveryLabelInThatFrameAndIsKept) {
    Start();
    ClickTurkish();
    EXPECT_EQ(Shown(), kTurkish);
    EXPECT_EQ(saved().plain().GetString(SaveKeys::Language, ""), "Türkçe");

    // A panel opened after the switch shows its text translated before it is ever drawn.
    UiToolkit::SetActive(game.Object("UI Root/Pause"), true);
    EXPECT_EQ(Text("UI Root/Pause/Menu"), "Menü");

    // Started without `prepare`, so the Turkish shown next can only come from what the click
    // stored.
    game.Start("Menu");  // the next run
    game.Step();
    EXPECT_EQ(Shown(), kTurkish);
}

TEST_F(Localisation, PlayReadsAsAGoldContinueWhileASavedGameExists) {
    struct Case {
        bool saved;
        const char* language;
        const char* play;
    };
    // The cases without a saved game come first: Start adds keys but removes none, so a NowScene
    // stored by an earlier case would still turn Play into Continue.
    for (const Case& c :
         {Case{false, "English", "Play"}, Case{false, "Türkçe", "Oyna"},
          Case{true, "English", "[FFCC00]Continue[-]"}, Case{true, "Türkçe", "[FFCC00]Devam[-]"}}) {
        Start([&](SavedGame& stores) {
            if (c.saved) stores.secure().SetString(SaveKeys::NowScene, "Scene2");
            stores.plain().SetString(SaveKeys::Language, c.language);
        });
        EXPECT_EQ(Text("UI Root/Play"), c.play) << c.saved << " " << c.language;
    }
}

TEST_F(Localisation, AfterAResetPlayReadsPlayInEnglishAgain) {
    Start([](SavedGame& stores) {
        stores.secure().SetString(SaveKeys::NowScene, "Scene2");
        stores.plain().SetString(SaveKeys::Language, "Türkçe");
    });
    EXPECT_EQ(Text("UI Root/Play"), "[FFCC00]Devam[-]");
    // What the menu's and the end-of-game reset do to the stores.
    saved().secure().DeleteAll();
    saved().plain().DeleteAll();
    // The scene is not reloaded; one frame is enough for the labels and the toolkit to notice that
    // the stored choice is gone.
    game.Step();
    EXPECT_EQ(Shown(), kEnglish);
    EXPECT_EQ(toolkit().language(), "English");

    // A new saved game shows on the next frame too.
    saved().secure().SetString(SaveKeys::NowScene, "MapStart");
    game.Step();
    EXPECT_EQ(Text("UI Root/Play"), "[FFCC00]Continue[-]");
}

TEST_F(Localisation, AKeyOutsideTheTableShowsAsItself) {
    Start();
    game.Get<LanguagesSystemControl>("UI Root/Back").textKey = "back";  // keys match exactly
    game.Step();
    EXPECT_EQ(Text("UI Root/Back"), "back");

    // Written in scene data, an unknown key is caught when the scene loads.
    game.WriteScene("Typo", R"({"objects": [{"name": "Label", "components": {
        "Label": {}, "LanguagesSystemControl": {"textKey": "Contniue"}}}]})");
    // The load itself fails, and the console line checked below names the file and the path down
    // to the faulty field.
    EXPECT_THROW(game.Start("Typo"), std::runtime_error);
    EXPECT_TRUE(game.engine().console().Contains(
        "data/scenes/Typo.json: /objects/0/components/LanguagesSystemControl/textKey: no text "
        "\"Contniue\" in data/texts.json"));
}

TEST_F(Localisation, AStoredNameTheToolkitDoesNotKnowLeavesEnglishAndIsReportedOnce) {
    for (const char* stored : {"Klingon", "turkce", "../../etc/passwd", ""}) {
        Start([&](SavedGame& stores) { stores.plain().SetString(SaveKeys::Language, stored); });
        // Ten more frames with the same unknown name must not add a second report.
        game.Step(10);
        EXPECT_EQ(Shown(), kEnglish) << stored;
        EXPECT_EQ(toolkit().language(), "English");
        EXPECT_EQ(ConsoleLinesWith("unknown language \"" + std::string(stored) + "\""), 1)
            << stored;
        // The default "gone" tells a deleted key from one left as it was.
        EXPECT_EQ(saved().plain().GetString(SaveKeys::Language, "gone"), stored)
            << "the choice is the toolkit's to write, not ours";
    }
}

TEST_F(Localisation, ALanguageTheTableLacksKeepsTheColumnShownLast) {
    // Turkish is shown first, so the column kept further down is not simply the English default.
    Start([](SavedGame& stores) { stores.plain().SetString(SaveKeys::Language, "Türkçe"); });
    // The toolkit now accepts Deutsch while the table has no column for it, which parts the
    // toolkit's language from the one the labels show.
    toolkit().SetKnownLanguages({"English", "Türkçe", "Deutsch"});
    saved().plain().SetString(SaveKeys::Language, "Deutsch");
    game.Step();
    EXPECT_EQ(toolkit().language(), "Deutsch");
    EXPECT_EQ(Shown(), kTurkish);

    // A label that never matched a column shows table texts empty; other keys still show
    // themselves.
    Start([](SavedGame& stores) { stores.plain().SetString(SaveKeys::Language, "Deutsch"); },
          [&] {
              toolkit().SetKnownLanguages({"English", "Türkçe", "Deutsch"});
          });
    UiToolkit::SetActive(game.Object("UI Root/Pause"), true);
    EXPECT_EQ(Text("UI Root/Pause/Menu"), "");
    game.Get<LanguagesSystemControl>("UI Root/Pause/Menu").textKey = "Flagge";
    game.Step();
    EXPECT_EQ(Text("UI Root/Pause/Menu"), "Flagge");
}

}  // namespace
}  // namespace wb::test
