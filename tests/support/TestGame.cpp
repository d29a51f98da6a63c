/*
 * Builds a throwaway folder with data and save parts, fills it with shipped and test-written
 * files, and runs an engine on it frame by frame. Files go in first, then Start creates the engine
 * and opens a scene, and only then can objects be looked up or frames stepped. Failures throw, so
 * a test stops at the cause.
 */
#include "tests/support/TestGame.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace wb::test {

TestGame::TestGame() {
    std::random_device seed;
    // Two random numbers in the name keep tests that run at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("wakeblade-test-" + std::to_string(seed()) + std::to_string(seed()));
    assets_ = root_ / "data";
    std::filesystem::create_directories(assets_ / "scenes");
    std::filesystem::create_directories(assets_ / "templates");
    saveFolder_ = root_ / "save";
    std::filesystem::create_directories(saveFolder_);
    for (const char* shared :
         {"layers.json", "config.json", "sounds.json", "texts.json", "interface_texts.json"}) {
        std::filesystem::copy_file(std::filesystem::path(WAKEBLADE_ASSET_DIR) / shared,
                                   assets_ / shared);
    }
    // The music, which the sound bank reads beside the effects.
    std::filesystem::copy_file(std::filesystem::path(WAKEBLADE_ASSET_DIR) / "music.json",
                               assets_ / "music.json");
}

TestGame::~TestGame() {
    // The engine saves at exit, so it has to go while its save folder still exists.
    engine_.reset();
    std::error_code ignored;
    // The error code form doesn't throw, so a failed clean-up can't end the test run from a
    // destructor.
    std::filesystem::remove_all(root_, ignored);
}

void TestGame::WriteFile(const std::string& relativePath, const std::string& text) {
    const std::filesystem::path file = assets_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before an
    // engine reads it.
    std::ofstream(file, std::ios::binary) << text;
}

void TestGame::UseShippedController(const std::string& name) {
    const std::filesystem::path relative = std::filesystem::path("animation") / (name + ".json");
    std::filesystem::create_directories(assets_ / "animation");
    std::filesystem::copy_file(std::filesystem::path(WAKEBLADE_ASSET_DIR) / relative,
                               assets_ / relative,
                               std::filesystem::copy_options::overwrite_existing);
}

void TestGame::UseShippedTemplates() {
    for (const char* folder : {"templates", "animation"}) {
        // Overwrites files of the same name, so a test that changes a shipped template must write
        // its own version after this call.
        std::filesystem::copy(std::filesystem::path(WAKEBLADE_ASSET_DIR) / folder, assets_ / folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
}

void TestGame::WriteScene(const std::string& name, const std::string& json) {
    WriteFile("scenes/" + name + ".json", json);
}

void TestGame::WriteTemplate(const std::string& name, const std::string& json) {
    WriteFile("templates/" + name + ".json", json);
}

Engine& TestGame::Start(const std::string& scene, BackgroundWork* work) {
    engine_.reset();  // a running engine saves at exit before the next one reads
    EngineConfig config;
    config.work = work;
    config.assetRoot = assets_;
    // The same folder for every Start, so a second engine finds what the first one saved.
    config.saveFolder = saveFolder_;
    config.echoConsole = false;
    engine_ = std::make_unique<Engine>(config);
    if (!engine_->scenes().OpenNow(scene)) {
        std::string report;
        // Puts the console's lines into the exception, since echoing is off and the reason would
        // otherwise not be seen.
        for (const auto& line : engine_->console().lines()) report += line.text + "\n";
        throw std::runtime_error("scene " + scene + " did not open:\n" + report);
    }
    return *engine_;
}

void TestGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick();
}

GameObject& TestGame::Object(const std::string& path) {
    // Hidden objects count too, so a test can fetch one in order to activate it.
    GameObject* object = engine_->scene().FindByPathIncludingInactive(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

}  // namespace wb::test
