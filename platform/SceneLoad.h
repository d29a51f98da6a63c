#pragma once

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "platform/SceneLoader.h"

namespace wb {

// A scene being loaded in the background. Parsing runs on a loading thread; the
// objects are created on the frame thread, after which the load is done and the new
// scene has replaced the old one.
class SceneLoad {
  public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    // 0 to 1; rises while the file is read and checked, 1 once the scene is in place.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }

  private:
    friend class SceneManager;

    std::string sceneName_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::future<SceneLoader::SceneResult> parsing_;
};

}  // namespace wb
