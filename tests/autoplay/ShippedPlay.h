#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/Engine.h"

namespace wb::test {

// The shipped game data on an engine of its own, with a throwaway save folder that may be
// kept (copied) between runs, the way a player's folder lasts from one session to the next.
class ShippedPlay {
  public:
    ShippedPlay() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("wakeblade-autoplay-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~ShippedPlay() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ShippedPlay(const ShippedPlay&) = delete;
    ShippedPlay& operator=(const ShippedPlay&) = delete;

    // A save folder under this game's throwaway root.
    std::filesystem::path Folder(const std::string& name) const { return root_ / name; }

    // A new engine on `saves` (the last one shuts down, saving, first), opened at `scene`.
    Engine& Start(const std::string& scene, const std::filesystem::path& saves, uint64_t seed = 7) {
        engine_.reset();
        EngineConfig config;
        config.assetRoot = WAKEBLADE_ASSET_DIR;
        config.saveFolder = saves;
        config.seed = seed;
        config.echoConsole = false;
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().SetFallbackScene("Menu");
        if (!engine_->scenes().OpenNow(scene)) throw std::runtime_error("no scene " + scene);
        return *engine_;
    }
    Engine& engine() { return *engine_; }
    void Stop() { engine_.reset(); }

  private:
    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace wb::test
