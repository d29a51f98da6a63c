/*
 * Replaces the running scene with another, either from a request that waits or at once. Open only
 * records a name, and OpenInBackground starts a job whose result PollBackgroundLoad collects into
 * parsed_. ApplyPendingChange then acts on whichever is waiting, and Replace does the swap. A new
 * request drops the background load before it, while a failed one may put the fallback scene in
 * requested_. OpenNow goes straight to loading and Replace, and leaves waiting requests alone.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneLoad.h"

namespace wb {

// Starts with an empty scene with no name, so current_ can be read before any scene has been
// opened.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), loader_(engine.assets()), current_(std::make_unique<Scene>(engine, "")) {}

SceneManager::~SceneManager() {
    AbandonBackgroundLoad();
    // The loading jobs read the loader: wait for them before it goes.
    if (!abandoned_.empty()) engine_.work().Finish();
    for (auto& parsing : abandoned_) parsing.wait();
}

void SceneManager::AbandonBackgroundLoad() {
    // A parsed scene still waiting to be applied is dropped too, or ApplyPendingChange could later
    // pair it with a newer load.
    parsed_.reset();
    if (!background_) return;
    // Whoever waits for it hears that it ended, rather than waiting for ever.
    background_->failed_ = true;
    background_->done_ = true;
    // The future is kept because the job may still be running and using loader_. It is no longer
    // valid once PollBackgroundLoad has taken the result, and then there is nothing left to wait
    // for.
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
    // The fallback is not requested when it is itself the scene that failed, which would otherwise
    // ask for the same broken scene again and again.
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
    // Cleared before the Exists check, because Fail may store the fallback in requested_ and that
    // request has to survive.
    requested_.reset();
    AbandonBackgroundLoad();
    auto load = std::make_shared<SceneLoad>(std::string(name));
    if (!Exists(name)) {
        load->failed_ = true;
        load->done_ = true;
        Fail(load->sceneName(), {"no scene named \"" + std::string(name) + "\""});
        return load;
    }
    // What the job keeps between its steps: reading the file, then each preparation.
    struct Job {
        std::string sceneName;
        // Weak: an abandoned load may be gone while its job still runs.
        std::weak_ptr<SceneLoad> progressOf;
        // Copied: the job must not see later registrations.
        std::vector<std::pair<std::type_index, Preparation>> preparations;
        // Step 0 reads the file and step n runs preparations[n - 1]. With two preparations the job
        // function does its work in three calls, returning false, false and then true.
        std::size_t step = 0;
        SceneLoader::SceneResult result;
        std::promise<SceneLoader::SceneResult> done;
    };
    auto job = std::make_shared<Job>();
    job->sceneName = load->sceneName();
    job->progressOf = load;
    job->preparations = preparations_;
    load->parsing_ = job->done.get_future();
    engine_.work().Start([this, job] {
        auto report = [&job](float p) {
            if (auto shown = job->progressOf.lock()) shown->progress_ = p;
        };
        // Whatever goes wrong in the job must end the load as failed, not the game.
        try {
            if (job->step == 0) {
                // Reading fills the first 0.6 of the progress and the preparations share the next
                // 0.3. With two of them the reports are 0.75 and 0.9, and the last tenth is left
                // for the swap.
                job->result = loader_.LoadScene(job->sceneName, [&](float p) { report(0.6f * p); });
            } else {
                const auto& [key, prepare] = job->preparations[job->step - 1];
                job->result.scene->prepared[key] = prepare(*job->result.scene);
                report(0.6f + 0.3f * static_cast<float>(job->step) /
                                  static_cast<float>(job->preparations.size()));
            }
            ++job->step;
            // A null scene ends the job early, so later steps can rely on result.scene. Without
            // preparations step is now 1, which is above 0, and the job ends right after reading.
            if (job->result.scene && job->step <= job->preparations.size()) return false;
        } catch (const std::exception& failure) {
            job->result.scene.reset();
            job->result.errors.push_back("scene \"" + job->sceneName +
                                         "\": loading failed: " + failure.what());
        }
        job->done.set_value(std::move(job->result));
        return true;
    });
    background_ = load;
    return load;
}

// Only waits for the job to end. The result stays in the future until PollBackgroundLoad takes it.
void SceneManager::WaitForBackgroundParse() {
    if (!background_ || !background_->parsing_.valid()) return;
    engine_.work().Finish();
    background_->parsing_.wait();
}

void SceneManager::PollBackgroundLoad() {
    // Abandoned jobs that have ended no longer need the loader, so their futures are dropped with
    // the results unread.
    std::erase_if(abandoned_, [](const std::future<SceneLoader::SceneResult>& parsing) {
        return parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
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
        // Copied because background_ is released before Fail needs the name.
        std::string name = background_->sceneName();
        background_.reset();
        Fail(name, result.errors);
    }
}

void SceneManager::AddPreparation(std::type_index key, Preparation preparation) {
    preparations_.emplace_back(key, std::move(preparation));
}

// Keeping an object twice has no further effect. The list holds for one change only: Replace
// empties it, while a load that fails leaves it as it was.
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

// On failure the current scene stays and the errors go to the console, without turning to the
// fallback.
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
            // Taken out of background_ first, so that a new request made while Replace runs does
            // not mark this load as failed.
            std::shared_ptr<SceneLoad> load = std::move(background_);
            Replace(std::move(parsed_));
            load->progress_ = 1.0f;
            load->done_ = true;
            return;
        }
        if (!requested_) return;
        const std::string name = std::move(*requested_);
        // Moving the string out leaves the optional set, so it is reset here. It must happen
        // before Fail, which may store the fallback for the second attempt.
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
        // Skips objects that are gone, belong to another scene or are already due for destruction.
        if (!ref || &ref->scene() != current_.get() || ref->destroyPending()) continue;
        candidates.push_back(ref.get());
    }
    keptAlive_.clear();
    std::vector<GameObject*> kept;
    for (GameObject* object : candidates) {
        // Checked against all candidates rather than those accepted so far, so a child kept before
        // its parent is still recognised.
        if (HasKeptAncestor(*object, candidates)) continue;
        // The parent is not kept and will be destroyed with the old scene, so the object is
        // detached from it first.
        if (object->parent()) object->transform().SetParent(nullptr, true);
        kept.push_back(object);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) current_->MoveTo(**it, *next, true);

    // Works on current_, so it has to run after the kept objects have left and before current_
    // becomes the new scene.
    UnloadAll();
    current_ = std::move(next);
    currentDefinition_ = definition;

    // These pointers lead into definition, which this function's own shared pointer holds until
    // building is over.
    std::vector<const ObjectDef*> roots;
    for (const ObjectDef& root : definition->roots) roots.push_back(&root);
    engine_.BuildRoots(roots);
}

void SceneManager::UnloadAll() {
    // A copy, so the loop does not depend on the scene's own list staying unchanged during
    // destruction.
    const std::vector<GameObject*> roots = current_->roots();
    for (GameObject* root : roots) engine_.Destroy(*root);
    engine_.ProcessDestructions();
}

}  // namespace wb
