/*
 * Runs whole engines on a TestGame's folders to check when saved values reach the disk and what
 * happens when they cannot. Values set on a store are readable at once, and the end of a frame or
 * the engine's exit writes them. The secure and the plain store keep separate keys. The last test
 * changes HOME and the working directory of the process, so it puts both back.
 */
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/SavedGame.h"
#include "platform/save/SavedGameStores.h"
#include "platform/save/SlotPair.h"
#include "platform/ui/LanguageChoice.h"
#include "platform/ui/UiToolkit.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

TEST(SavedGame, WritesOfAFrameAreSavedAtItsEndAndReadBackByTheNextRun) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": []})");
    game.Start("Main");
    SavedGame& saved = game.engine().system<SavedGame>();
    saved.secure().SetString("NowScene", "Scene2");
    saved.secure().SetInt("Coins", 42);
    saved.plain().SetString("Language", "Türkçe");
    const auto sealedFile = SlotPair(game.saveFolder() / SavedGameStores::kSealedFile).slot(0);
    EXPECT_FALSE(std::filesystem::exists(sealedFile));  // not before the frame ends
    game.Step();
    EXPECT_TRUE(std::filesystem::exists(sealedFile));

    saved.secure().SetFloat("RealHealth", 55.5f);  // written in the last frame, saved at exit
    game.Start("Main");                            // a new engine on the same folder
    // Start replaced the engine, so the stores are fetched again instead of through the old
    // reference.
    SavedGame& reopened = game.engine().system<SavedGame>();
    EXPECT_EQ(reopened.secure().GetString("NowScene", ""), "Scene2");
    EXPECT_EQ(reopened.secure().GetInt("Coins", 0), 42);
    EXPECT_FLOAT_EQ(reopened.secure().GetFloat("RealHealth", 0.0f), 55.5f);
    EXPECT_EQ(reopened.plain().GetString("Language", ""), "Türkçe");
    // Coins was written to the secure store, and the plain one must not see its key.
    EXPECT_FALSE(reopened.plain().HasKey("Coins"));
}

TEST(SavedGame, TheLanguageChoiceIsKeptInThePlainStore) {
    TestGame game;
    game.WriteScene(
        "Menu",
        R"({"objects": [{"name": "Choice", "components": {"LanguageChoice": {"language": "Türkçe"}}}]})");
    game.Start("Menu");
    game.Step();
    game.Get<LanguageChoice>("Choice").OnClick();
    EXPECT_EQ(game.engine().system<UiToolkit>().language(), "Türkçe");
    EXPECT_EQ(game.engine().system<SavedGame>().plain().GetString(UiToolkit::kLanguageKey, ""),
              "Türkçe");
    EXPECT_FALSE(game.engine().system<SavedGame>().secure().HasKey(UiToolkit::kLanguageKey));
}

// Where no folder for saved games can be had, the game plays on and says so once, as a
// warning saying what it does instead, and writes nothing anywhere else: not the key,
// not a store, not into the working directory.
TEST(SavedGame, WithoutAUsableFolderItSaysSoOnceAndWritesNothingElsewhere) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": []})");
    // A regular file where a folder is wanted: no folder can be created at or below this path.
    const std::filesystem::path blocker = game.assets() / "not-a-folder";
    std::ofstream(blocker) << "x";
    const std::filesystem::path workingFolder = game.assets() / "working";
    std::filesystem::create_directory(workingFolder);
    const std::filesystem::path before = std::filesystem::current_path();
    // An empty working directory makes any file written to a relative path show up in the check
    // after the engine has gone.
    std::filesystem::current_path(workingFolder);
    // Copied because the later setenv may invalidate the pointer from getenv; nullopt keeps an
    // unset HOME apart from an empty one.
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> home =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;

    // The save folder is the file itself, lies below it, or is left empty so that the default one
    // applies.
    for (const std::filesystem::path& saveFolder :
         {blocker, blocker / "below", std::filesystem::path()}) {
        SCOPED_TRACE(saveFolder.string());
        ::setenv("HOME", blocker.c_str(), 1);  // the default folder lies below a file too
        ::unsetenv("XDG_DATA_HOME");
        EngineConfig config;
        config.assetRoot = game.assets();
        config.saveFolder = saveFolder;
        config.echoConsole = false;
        {
            // The inner scope ends the engine before the folder checks, so that saving at exit is
            // covered too.
            Engine engine(config);
            ASSERT_TRUE(engine.scenes().OpenNow("Main"));
            engine.system<SavedGame>().secure().SetInt("Coins", 5);
            engine.system<SavedGame>().plain().SetString("Language", "Türkçe");
            engine.Tick();
            // A second frame would bring a second warning if the engine repeated it.
            engine.Tick();
            EXPECT_EQ(engine.system<SavedGame>().secure().GetInt("Coins", 0), 5);
            int errors = 0;
            std::vector<std::string> aboutSaving;
            for (const Console::Line& line : engine.console().lines()) {
                errors += line.level == Console::Level::Error;
                // The warning is recognised by the blocked path in its text.
                if (line.text.find(blocker.string()) != std::string::npos) {
                    aboutSaving.push_back(line.text);
                }
            }
            EXPECT_EQ(errors, 0);
            ASSERT_EQ(aboutSaving.size(), 1u);
            EXPECT_NE(aboutSaving[0].find("plays without saving"), std::string::npos)
                << aboutSaving[0];
        }
        EXPECT_TRUE(std::filesystem::is_empty(workingFolder));
        EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
    }
    std::filesystem::current_path(before);
    if (home) {
        ::setenv("HOME", home->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace
}  // namespace wb::test
