/*
 * Starts a full engine once per case on a throwaway save folder, fills the stores, opens the menu
 * and compares two label texts with the expected words. The stores are written before the scene
 * opens, so the menu finds language and progress already there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/Engine.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"

namespace wb::test {
namespace {

// The shipped main menu in the language the stores hold, with or without a saved game.
TEST(MenuLanguage, TheShippedMenuFollowsTheStoredLanguageAndTheSavedGame) {
    struct Case {
        const char* language;
        bool saved;
        const char* play;
        const char* exit;
    };
    for (const Case& c :
         {Case{"English", false, "Play", "Exit"}, Case{"Türkçe", false, "Oyna", "Çıkış"},
          Case{"Türkçe", true, "[FFCC00]Devam[-]", "Çıkış"}}) {
        std::random_device seed;
        const auto saves = std::filesystem::temp_directory_path() /
                           ("wakeblade-menu-language-" + std::to_string(seed()));
        {
            // This inner scope destroys the engine before its save folder is removed below.
            EngineConfig config;
            config.assetRoot = WAKEBLADE_ASSET_DIR;
            config.saveFolder = saves;
            config.echoConsole = false;
            Engine engine(config);
            engine.system<SavedGame>().plain().SetString("Language", c.language);
            if (c.saved) engine.system<SavedGame>().secure().SetString("NowScene", "MapStart");
            ASSERT_TRUE(engine.scenes().OpenNow("Menu"));
            engine.Tick();
            auto text = [&](const char* path) {
                return engine.Find(std::string("UI Root/Anchor-Left/") + path)
                    ->GetComponent<Label>()
                    ->text;
            };
            // Both Turkish cases share a language, so the message adds the saved flag to tell them
            // apart; the exit text is the same in both.
            EXPECT_EQ(text("StartButton/Label"), c.play) << c.language << c.saved;
            EXPECT_EQ(text("QuitGame/Label"), c.exit) << c.language;
        }
        std::filesystem::remove_all(saves);
    }
}

}  // namespace
}  // namespace wb::test
