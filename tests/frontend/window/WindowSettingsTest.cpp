#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frontend/window/WindowSettings.h"
#include "platform/save/SavedGameStores.h"

namespace wb {
namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    WindowSettingsTest() {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("wakeblade-window-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    ~WindowSettingsTest() override { std::filesystem::remove_all(folder_); }

    WarningSink Collect() {
        return [this](const std::string& warning) { warnings_.push_back(warning); };
    }
    std::string Warnings() const {
        std::string all;
        for (const std::string& warning : warnings_) all += warning + "\n";
        return all;
    }

    std::filesystem::path folder_;
    std::vector<std::string> warnings_;
};

// The window's settings are a store in the save folder like the others, so they are
// written the one careful way (and a second copy of the game does not write them).
TEST_F(WindowSettingsTest, RemembersFullscreenAndTheWindowedSizeInTheSaveFolder) {
    WindowSettings settings;
    settings.fullscreen = true;
    settings.width = 1600;
    settings.height = 900;
    {
        SavedGameStores stores(folder_, Collect());
        EXPECT_EQ(WindowSettings::Load(stores.window(), Collect()), WindowSettings{});
        settings.Save(stores.window());
        ASSERT_TRUE(stores.CommitAll());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / SavedGameStores::kWindowFile));
    SavedGameStores stores(folder_, Collect());
    EXPECT_EQ(WindowSettings::Load(stores.window(), Collect()), settings);
    EXPECT_TRUE(warnings_.empty()) << Warnings();
}

TEST_F(WindowSettingsTest, UnusableValuesGiveTheDefaultOrNearestSizeWithAWarningNamingThem) {
    {
        SavedGameStores stores(folder_, Collect());
        stores.window().SetInt("Width", 10);
        stores.window().SetString("Height", "tall");
        stores.window().SetInt("Fullscreen", 7);
        ASSERT_TRUE(stores.CommitAll());
    }
    SavedGameStores stores(folder_, Collect());
    const WindowSettings read = WindowSettings::Load(stores.window(), Collect());
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, WindowSettings::kDefaultHeight);
    EXPECT_TRUE(read.fullscreen);
    for (const char* key : {"\"Width\"", "\"Height\"", "\"Fullscreen\""}) {
        EXPECT_NE(Warnings().find(key), std::string::npos) << key << " in\n" << Warnings();
    }
}

// A number beyond a double ended the window build at every start: now the file is damaged
// like any store file, moved aside, and the window opens at the default size.
TEST_F(WindowSettingsTest, ABrokenFileIsMovedAsideAndTheDefaultsUsed) {
    std::ofstream(folder_ / SavedGameStores::kWindowFile)
        << R"({"version":1,"values":{"Width":{"type":"int","value":1e400}}})";
    SavedGameStores stores(folder_, Collect());
    EXPECT_EQ(WindowSettings::Load(stores.window(), Collect()), WindowSettings{});
    EXPECT_NE(Warnings().find(SavedGameStores::kWindowFile), std::string::npos) << Warnings();
    EXPECT_NE(Warnings().find("moved it aside"), std::string::npos) << Warnings();
}

}  // namespace
}  // namespace wb
