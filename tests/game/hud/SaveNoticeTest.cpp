/*
 * Makes saving go wrong in several ways and checks that the banner on screen names the trouble,
 * fades after its time and stays away. Each Trouble row supplies a cause and the text expected for
 * it, and the parameterized test runs once per row. Start calls the cause twice, before and after
 * the game starts, and the cause acts in just one of the calls. A last test checks that ordinary
 * saving shows nothing.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "game/hud/SaveNoticeBanner.h"
#include "platform/SavedGame.h"
#include "platform/save/SaveFolderLock.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

struct Trouble {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Set up before the game starts (`started` false) and once it runs (true).
    std::function<void(TestGame&, bool started, std::optional<SaveFolderLock>& otherCopy)> cause;
    // Compared with the banner's whole text, so a wording change in the game has to be repeated
    // here.
    const char* english;
};

// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const Trouble& trouble, std::ostream* out) {
    *out << trouble.name;
}

class SaveNoticeTest : public ::testing::TestWithParam<Trouble> {
  protected:
    void Start() {
        game.UseShippedTemplates();
        game.WriteScene("Level", R"({"objects": [{"name": "UI Root", "layer": "UI",
            "children": [{"template": "SaveNotice"}]}]})");
        GetParam().cause(game, false, otherCopy);
        game.Start("Level");
        GetParam().cause(game, true, otherCopy);
    }
    float Shown() { return game.Get<Panel>("UI Root/SaveNotice").clampedAlpha(); }
    std::string Text() { return game.Get<Label>("UI Root/SaveNotice/Box/Text").text; }

    TestGame game;
    // Held as a member so that the lock lasts for the whole test; a local in the cause would
    // release it at once.
    std::optional<SaveFolderLock> otherCopy;
};

// Trouble with saving shows on screen for a few seconds, once for each cause, never
// again every frame after, though the trouble lasts.
TEST_P(SaveNoticeTest, ShowsOnceForAFewSeconds) {
    Start();
    game.Step(3);
    EXPECT_EQ(Shown(), 1.0f);
    EXPECT_EQ(Text(), GetParam().english);
    const float seconds = game.Get<SaveNoticeBanner>("UI Root/SaveNotice").showSeconds;
    // The length is read from the component, so a new showSeconds needs no change here. The 2
    // extra frames make up for the fraction the cast cuts off.
    game.Step(static_cast<int>(seconds * 60.0f) + 2);
    EXPECT_EQ(Shown(), 0.0f);
    // A fresh write gives saving something to do again while the trouble lasts; 1200 frames are 20
    // s in which the banner could wrongly return.
    game.engine().system<SavedGame>().plain().SetInt("Touched", 1);
    game.Step(1200);
    EXPECT_EQ(Shown(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveNoticeTest,
    ::testing::Values(
        Trouble{"AnotherCopyOwnsTheFolder",
                [](TestGame& game, bool started, std::optional<SaveFolderLock>& otherCopy) {
                    if (!started) otherCopy.emplace(game.saveFolder());
                },
                "Progress is not being saved"},
        Trouble{"ASaveFails",
                [](TestGame& game, bool started, std::optional<SaveFolderLock>&) {
                    // The obstacle is put in place after the start, so the game has loaded
                    // normally and only later saves meet it.
                    if (!started) return;
                    // Nothing can be renamed over a folder, so every commit fails.
                    std::filesystem::create_directory(game.saveFolder() / "settings.json");
                    game.engine().system<SavedGame>().plain().SetInt("Volume", 3);
                },
                "Saving failed; trying again"},
        Trouble{"ADamagedSaveIsMovedAside",
                [](TestGame& game, bool started, std::optional<SaveFolderLock>&) {
                    if (started) return;
                    // The temporary stream closes at the end of this statement, so the broken JSON
                    // is on disk before the game starts.
                    std::ofstream(game.saveFolder() / "settings.json") << "{ torn";
                },
                "A damaged save was set aside; an older one is used"}),
    [](const auto& trouble) { return std::string(trouble.param.name); });

// With nothing wrong, nothing shows.
TEST(SaveNotice, StaysHiddenWhileSavingWorks) {
    TestGame game;
    game.UseShippedTemplates();
    game.WriteScene("Level", R"({"objects": [{"name": "UI Root", "layer": "UI",
        "children": [{"template": "SaveNotice"}]}]})");
    game.Start("Level");
    for (int frame = 0; frame < 120; ++frame) {
        // The value changes every frame, so there is something new to save throughout the 2 s.
        game.engine().system<SavedGame>().plain().SetInt("Frame", frame);
        game.Step();
        ASSERT_EQ(game.Get<Panel>("UI Root/SaveNotice").clampedAlpha(), 0.0f) << frame;
    }
}

}  // namespace
}  // namespace wb::test
