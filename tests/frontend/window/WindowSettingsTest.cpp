#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "frontend/window/WindowSettings.h"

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

    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = folder_ / "window.json";
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(WindowSettingsTest, RemembersFullscreenAndTheWindowedSize) {
    const std::filesystem::path file = WindowSettings::DefaultFile(folder_);
    EXPECT_EQ(file, folder_ / "window.json") << "a data folder keeps the window file too";
    WindowSettings settings;
    settings.fullscreen = true;
    settings.width = 1600;
    settings.height = 900;
    std::string error, warning;
    ASSERT_TRUE(settings.Save(file, error)) << error;
    EXPECT_EQ(WindowSettings::Load(file, warning), settings);
    EXPECT_EQ(warning, "");
}

TEST_F(WindowSettingsTest, NoFileMeansTheDefaultWindowQuietly) {
    std::string warning;
    EXPECT_EQ(WindowSettings::Load(folder_ / "window.json", warning), WindowSettings{});
    EXPECT_EQ(warning, "");
}

TEST_F(WindowSettingsTest, ABrokenFileGivesTheDefaultsAndAWarningNamingIt) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"fullscreen\": tru", "line 1"},
        {"[true]", "expected an object"},
        {"{\"fullscreen\": \"yes\"}", "/fullscreen"},
        {"{\"width\": 10, \"height\": 720}", "/width"},
        {"{\"width\": 1280, \"height\": 1.5}", "/height"},
    };
    for (const Case& c : cases) {
        std::string warning;
        const std::filesystem::path file = Write(c.text);
        EXPECT_EQ(WindowSettings::Load(file, warning), WindowSettings{}) << c.text;
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
    }
}

}  // namespace
}  // namespace wb
