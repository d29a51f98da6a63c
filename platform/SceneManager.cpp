/*
 * Changes the current scene by three routes that all end in Replace. Open records a name that
 * ApplyPendingChange later loads on the calling thread, OpenInBackground parses on another thread
 * and PollBackgroundLoad collects the result, and OpenNow loads and swaps at once. Open and
 * OpenInBackground each cancel what the other left pending, so the newest request wins.
 * PollBackgroundLoad has to run before ApplyPendingChange for a finished parse to be put in place
 * in the same frame.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneLoad.h"

namespace wb {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), loader_(engine.assets()), current_(std::make_unique<Scene>(engine, "")) {}

SceneManager::~SceneManager() {
    // Comes first because it moves a running parse into abandoned_, where the loop below waits for
    // it.
    AbandonBackgroundLoad();
    // The loading threads read the loader: wait for them before it goes.
    for (auto& parsing : abandoned_) parsing.wait();
}

void SceneManager::AbandonBackgroundLoad() {
    parsed_.reset();
    if (!background_) return;
    // Whoever waits for it hears that it ended, rather than waiting for ever.
    background_->failed_ = true;
    background_->done_ = true;
    // The destructor of a std::async future blocks until its thread ends, so the future is stored
    // rather than dropped here. It is no longer valid once PollBackgroundLoad has taken the
    // result.
    if (background_->parsing_.valid()) abandoned_.push_back(std::move(background_->parsing_));
    background_.reset();
}

const std::string& SceneManager::currentName() const {
    return current_->name();
}

bool SceneManager::Exists(std::string_view name) const {
    return engine_.assets().HasScene(name);
}

void SceneManager::Fail(const std::string& name, const std::vector<std::string>& errors) {
    for (const std::string& error : errors) engine_.console().Error(error);
    engine_.console().Error("scene \"" + name + "\" could not be opened");
    // Only records the fallback; ApplyPendingChange loads it. Comparing with the failed name keeps
    // a broken fallback from requesting itself again and again.
    if (!fallback_.empty() && fallback_ != name && Exists(fallback_)) {
        engine_.console().Warn("opening \"" + fallback_ + "\" instead");
        requested_ = fallback_;
    }
}

void SceneManager::Warn(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) engine_.console().Warn(warning);
}

void SceneManager::Open(std::string_view name) {
    AbandonBackgroundLoad();
    if (!Exists(name)) {
        Fail(std::string(name), {"no scene named \"" + std::string(name) + "\""});
        return;
    }
    requested_ = std::string(name);
}

void SceneManager::Reload() {
    Open(currentName());
}

std::shared_ptr<const SceneLoad> SceneManager::OpenInBackground(std::string_view name) {
    // Cleared before the name is checked, because Fail may put the fallback scene into requested_
    // and that must survive.
    requested_.reset();
    AbandonBackgroundLoad();
    auto load = std::make_shared<SceneLoad>(std::string(name));
    if (!Exists(name)) {
        load->failed_ = true;
        load->done_ = true;
        Fail(load->sceneName(), {"no scene named \"" + std::string(name) + "\""});
        return load;
    }
    // Weak: an abandoned load may be gone while its thread still runs.
    std::weak_ptr<SceneLoad> progressOf = load;
    // Copied: the loading thread must not see later registrations.
    auto preparations = preparations_;
    load->parsing_ = std::async(
        std::launch::async, [this, progressOf, preparations, sceneName = load->sceneName()] {
            // Parsing fills 0 to 0.6 of the bar and the preparations 0.6 to 0.9: with three of
            // them it shows 0.7, 0.8 and 0.9. The rest is added on the main thread, 1.0 only after
            // the swap.
            auto report = [progressOf](float p) {
                if (auto shown = progressOf.lock()) shown->progress_ = p;
            };
            SceneLoader::SceneResult result;
            // Whatever goes wrong on this thread must end the load as failed, not the game.
            try {
                result = loader_.LoadScene(sceneName, [&](float p) { report(0.6f * p); });
                if (!result.scene) return result;
                SceneDef& scene = *result.scene;
                // They run in registration order, so each sees what the earlier ones stored in
                // prepared.
                for (std::size_t i = 0; i < preparations.size(); ++i) {
                    scene.prepared[preparations[i].first] = preparations[i].second(scene);
                    report(0.6f + 0.3f * static_cast<float>(i + 1) /
                                      static_cast<float>(preparations.size()));
                }
            } catch (const std::exception& failure) {
                // A null scene is how PollBackgroundLoad recognises failure, so a half-prepared
                // one is dropped.
                result.scene.reset();
                result.errors.push_back("scene \"" + sceneName +
                                        "\": loading failed: " + failure.what());
            }
            return result;
        });
    background_ = load;
    return load;
}

void SceneManager::PollBackgroundLoad() {
    std::erase_if(abandoned_, [](const std::future<SceneLoader::SceneResult>& parsing) {
        return parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // get() below leaves the future invalid, so while parsed_ waits to be put in place further
    // polls stop here.
    if (!background_ || !background_->parsing_.valid()) return;
    if (background_->parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    SceneLoader::SceneResult result = background_->parsing_.get();
    Warn(result.warnings);
    if (result.scene) {
        parsed_ = std::move(result.scene);
        background_->progress_ = 0.9f;
    } else {
        background_->failed_ = true;
        background_->done_ = true;
        // Copied because the reset may release the last reference to the load.
        std::string name = background_->sceneName();
        background_.reset();
        Fail(name, result.errors);
    }
}

void SceneManager::AddPreparation(std::type_index key, Preparation preparation) {
    preparations_.emplace_back(key, std::move(preparation));
}

// Ancestors are not looked at here but in Replace, so the hierarchy at the moment of the change
// decides.
void SceneManager::KeepAlive(GameObject& object) {
    for (const Ref<GameObject>& kept : keptAlive_) {
        if (kept.get() == &object) return;
    }
    keptAlive_.push_back(Ref<GameObject>(object));
}

namespace {

// A kept object below another kept object goes along with it, in its place.
bool HasKeptAncestor(const GameObject& object, const std::vector<GameObject*>& kept) {
    for (const GameObject* parent = object.parent(); parent; parent = parent->parent()) {
        if (std::find(kept.begin(), kept.end(), parent) != kept.end()) return true;
    }
    return false;
}

}  // namespace

// Bypasses the fallback and leaves a pending request or background load untouched, so that one
// still takes effect later.
bool SceneManager::OpenNow(std::string_view name) {
    if (!Exists(name)) {
        engine_.console().Error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    SceneLoader::SceneResult result = loader_.LoadScene(std::string(name));
    if (!result.scene) {
        for (const std::string& error : result.errors) engine_.console().Error(error);
        return false;
    }
    Warn(result.warnings);
    Replace(result.scene);
    return true;
}

void SceneManager::ApplyPendingChange() {
    // A failed change may fall back to another scene in the same frame.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (parsed_ && background_) {
            // Taken out of background_ first, so an Open called while the new scene is built
            // cannot mark this load as failed. done_ is set last, when the new scene is in place.
            std::shared_ptr<SceneLoad> load = std::move(background_);
            Replace(std::move(parsed_));
            load->progress_ = 1.0f;
            load->done_ = true;
            return;
        }
        if (!requested_) return;
        const std::string name = std::move(*requested_);
        // Emptied before loading, so what is found here afterwards is new: the fallback set by
        // Fail, which the second attempt loads, or a request made during Replace, left for the
        // next call.
        requested_.reset();
        SceneLoader::SceneResult result = loader_.LoadScene(name);
        Warn(result.warnings);
        if (result.scene) {
            Replace(result.scene);
            return;
        }
        Fail(name, result.errors);
    }
}

void SceneManager::Replace(std::shared_ptr<const SceneDef> definition) {
    auto next = std::make_unique<Scene>(engine_, definition->name);

    // Kept objects join the new scene first, in the order they were kept.
    std::vector<GameObject*> candidates;
    for (const Ref<GameObject>& ref : keptAlive_) {
        if (!ref || &ref->scene() != current_.get() || ref->destroyPending()) continue;
        candidates.push_back(ref.get());
    }
    // Keeping lasts for one change. Clearing before the build lets new objects ask to be kept for
    // the next one.
    keptAlive_.clear();
    std::vector<GameObject*> kept;
    for (GameObject* object : candidates) {
        if (HasKeptAncestor(*object, candidates)) continue;
        // Detached from its parent, which is about to be destroyed with the old scene.
        if (object->parent()) object->transform().SetParent(nullptr, true);
        kept.push_back(object);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) current_->MoveTo(**it, *next, true);

    // UnloadAll empties whatever current_ points to, so it must follow the moves and precede the
    // swap.
    UnloadAll();
    current_ = std::move(next);
    currentDefinition_ = definition;

    std::vector<const ObjectDef*> roots;
    for (const ObjectDef& root : definition->roots) roots.push_back(&root);
    engine_.BuildRoots(roots);
}

void SceneManager::UnloadAll() {
    // A copy, so the loop does not depend on what Destroy does to the scene's own list.
    const std::vector<GameObject*> roots = current_->roots();
    for (GameObject* root : roots) engine_.Destroy(*root);
    engine_.ProcessDestructions();
}

}  // namespace wb
