#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneLoader.h"

namespace wb {

class Engine;
class GameObject;
class Scene;
class SceneLoad;

// Opens, reloads and loads scenes by name. Changes happen at the end of a frame.
// A name that is not a known scene, or a scene file with errors, is reported on the
// console and the game goes on in the fallback scene (the menu) or where it is.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene& current() { return *current_; }
    const Scene& current() const { return *current_; }
    const std::string& currentName() const;
    bool Exists(std::string_view name) const;

    void Open(std::string_view name);
    void Reload();
    // Parses the scene on a loading thread; the change happens at the end of the frame
    // in which parsing has finished.
    std::shared_ptr<const SceneLoad> OpenInBackground(std::string_view name);
    // The object (with its children) survives the next change and joins the new scene; an
    // object kept twice, or kept along with an ancestor, still arrives once.
    void KeepAlive(GameObject& object);
    void SetFallbackScene(std::string name) { fallback_ = std::move(name); }

    // Work a system does on the loading thread for a scene loaded in the background,
    // once it is parsed; the result travels in SceneDef::prepared under `key`. It must
    // only read the definition (no engine objects, no console).
    using Preparation = std::function<std::shared_ptr<void>(const SceneDef&)>;
    void AddPreparation(std::type_index key, Preparation preparation);
    // The definition the current scene was built from (null before the first).
    const std::shared_ptr<const SceneDef>& currentDefinition() const { return currentDefinition_; }

    // Loads a scene at once (start-up, tests); false when it could not be loaded.
    bool OpenNow(std::string_view name);
    SceneLoader& loader() { return loader_; }

    // Frame hooks of the engine.
    void PollBackgroundLoad();
    void ApplyPendingChange();
    void UnloadAll();

  private:
    void Fail(const std::string& name, const std::vector<std::string>& errors);
    void Warn(const std::vector<std::string>& warnings);
    void Replace(std::shared_ptr<const SceneDef> definition);
    // Ends a background load that another change replaces, as failed.
    void AbandonBackgroundLoad();

    Engine& engine_;
    SceneLoader loader_;
    std::unique_ptr<Scene> current_;
    std::optional<std::string> requested_;
    std::shared_ptr<SceneLoad> background_;
    std::shared_ptr<const SceneDef> parsed_;  // a finished background parse to put in place
    std::vector<Ref<GameObject>> keptAlive_;
    std::vector<std::pair<std::type_index, Preparation>> preparations_;
    std::shared_ptr<const SceneDef> currentDefinition_;
    std::string fallback_;
    // Loading threads of abandoned loads, still running; last, so they are waited for
    // before anything they use goes.
    std::vector<std::future<SceneLoader::SceneResult>> abandoned_;
};

}  // namespace wb
