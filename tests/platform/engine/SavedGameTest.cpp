#include <gtest/gtest.h>

#include "platform/SavedGame.h"
#include "platform/save/SavedGameStores.h"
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
    const auto sealedFile = game.saveFolder() / SavedGameStores::kSealedFile;
    EXPECT_FALSE(std::filesystem::exists(sealedFile));  // not before the frame ends
    game.Step();
    EXPECT_TRUE(std::filesystem::exists(sealedFile));

    saved.secure().SetFloat("RealHealth", 55.5f);  // written in the last frame, saved at exit
    game.Start("Main");                            // a new engine on the same folder
    SavedGame& reopened = game.engine().system<SavedGame>();
    EXPECT_EQ(reopened.secure().GetString("NowScene", ""), "Scene2");
    EXPECT_EQ(reopened.secure().GetInt("Coins", 0), 42);
    EXPECT_FLOAT_EQ(reopened.secure().GetFloat("RealHealth", 0.0f), 55.5f);
    EXPECT_EQ(reopened.plain().GetString("Language", ""), "Türkçe");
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

}  // namespace
}  // namespace wb::test
