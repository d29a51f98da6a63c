#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/UrlOpener.h"
#include "platform/ads/HeadlessAdService.h"

namespace wb::test {

// A throwaway data folder plus an engine running on it, stepped by hand. Scenes and
// templates are written inline by each test.
class TestGame {
  public:
    TestGame();
    ~TestGame();

    const std::filesystem::path& assets() const { return assets_; }
    void WriteScene(const std::string& name, const std::string& json);
    void WriteTemplate(const std::string& name, const std::string& json);
    void WriteFile(const std::string& relativePath, const std::string& text);
    // Copies one of the game's own animation controllers, so a test plays what ships.
    void UseShippedController(const std::string& name);
    // Copies every template and controller the game ships.
    void UseShippedTemplates();

    // Creates the engine (after the files are written) and opens the scene. Background
    // work goes to `work` when given (it must outlive the game), else to threads.
    Engine& Start(const std::string& scene, BackgroundWork* work = nullptr);
    Engine& engine() { return *engine_; }
    void Step(int frames = 1);

    // What the engine's headless services were asked.
    HeadlessAdService& ads() { return dynamic_cast<HeadlessAdService&>(engine_->ads()); }
    RecordingUrlOpener& urls() { return dynamic_cast<RecordingUrlOpener&>(engine_->urlOpener()); }
    const std::filesystem::path& saveFolder() const { return saveFolder_; }

    GameObject& Object(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        return *Object(path).GetComponent<T>();
    }

  private:
    std::filesystem::path root_;
    std::filesystem::path assets_;
    std::filesystem::path saveFolder_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace wb::test
