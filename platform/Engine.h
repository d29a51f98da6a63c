#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/BackgroundWork.h"
#include "platform/Console.h"
#include "platform/DeviceSettings.h"
#include "platform/EngineSystem.h"
#include "platform/FieldValue.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SceneLoad.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"

namespace wb {

class AdService;
class Clock;
class UrlOpener;

struct EngineConfig {
    std::filesystem::path assetRoot;  // the data folder
    uint64_t seed = 1;
    std::filesystem::path saveFolder;  // the preference stores' folder
    Clock* clock = nullptr;            // null: a simulated clock, one tick of real time per frame
    // Device services; null: the headless ones, which record what they are asked.
    AdService* ads = nullptr;
    UrlOpener* urlOpener = nullptr;
    // Null: each background job on a thread of its own.
    BackgroundWork* work = nullptr;
    bool echoConsole = true;
};

// The engine the game runs on (and the one header game code includes for it): scenes, objects,
// time, routines, random numbers and the device requests. One frame is one call of Tick, in this
// order:
//   1. OnStart for components that have not started,
//   2. input (systems),
//   3. physics and trigger callbacks (systems),
//   4. OnFrame of every enabled component on an active object, in creation order,
//   5. timed routines and delayed calls that are due,
//   6. animation and navigation (systems),
//   7. OnGui,
//   8. end of frame: requested destructions, then a requested scene change, then the
//      systems' end of frame (saving).
class Engine {
  public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Tick();

    Console& console() { return console_; }
    const AssetCatalog& assets() const { return assets_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    Scene& scene();
    DeviceSettings& device() { return device_; }
    AdService& ads() { return *ads_; }
    UrlOpener& urlOpener() { return *urlOpener_; }
    BackgroundWork& work() { return *work_; }
    const std::filesystem::path& saveFolder() const { return saveFolder_; }

    // Opens the web address that data/config.json holds under `settingKey`; an
    // address from anywhere else cannot be opened.
    void OpenConfiguredAddress(std::string_view settingKey);

    // Lookups in the current scene: active objects only, first in scene order.
    GameObject* Find(std::string_view path);
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindAllWithTag(std::string_view tag);
    // The first component of type T on an active object, in scene order.
    template <class T>
    T* FindComponentOfType();

    // Spawns a copy of a template: the whole hierarchy, references inside it pointing
    // into the copy, the template's name kept. OnCreate and OnEnable have run when this
    // returns; OnStart and the first OnFrame come next frame. Null for an empty template.
    GameObject* Instantiate(const TemplateRef& objectTemplate, Vec3 position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or once `seconds`
    // of game time have passed.
    void Destroy(GameObject& object, float seconds = 0.0f);

    // Calls the named operation on every active object's components.
    void Broadcast(std::string_view operation);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // While true, objects being added get no callbacks yet (a batch is being built).
    bool BuildingObjects() const { return building_ > 0; }

    // The engine's one system of type S, made on first use as S(Engine&).
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

  private:
    friend class SceneManager;

    void StartPending();
    void ForEachSystem(void (EngineSystem::*phase)());
    void RunFrame();
    void RunGui();
    void ProcessDestructions();
    // Builds definitions into the current scene and runs their first callbacks.
    std::vector<GameObject*> BuildRoots(const std::vector<const ObjectDef*>& roots);
    void MarkDestroyed(GameObject& object);

    Console console_;
    std::filesystem::path saveFolder_;
    std::unique_ptr<AdService> ownAds_;
    std::unique_ptr<UrlOpener> ownUrlOpener_;
    AdService* ads_;
    UrlOpener* urlOpener_;
    // Before the systems and scenes, whose jobs it may still be running when they go.
    std::unique_ptr<BackgroundWork> ownWork_;
    BackgroundWork* work_;
    // Before the scenes: components reach their systems while being destroyed.
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    AssetCatalog assets_;
    Clock* clock_;
    Time time_{&console_};
    Random random_;
    Scheduler scheduler_;
    DeviceSettings device_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    int building_ = 0;
    bool quitRequested_ = false;
    // Last: its scenes' components reach the members above while being destroyed.
    std::unique_ptr<SceneManager> scenes_;
};

template <class T>
T* Engine::FindComponentOfType() {
    T* found = nullptr;
    scene().Visit([&](GameObject& object) {
        if (found || !object.activeSelf()) return false;
        found = object.GetComponent<T>();
        return true;
    });
    return found;
}

template <class S>
S* Engine::findSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    }
    return nullptr;
}

template <class S>
S& Engine::system() {
    if (S* existing = findSystem<S>()) return *existing;
    auto made = std::make_unique<S>(*this);
    S& system = *made;
    systems_.emplace_back(typeid(S), std::move(made));
    return system;
}

}  // namespace wb
