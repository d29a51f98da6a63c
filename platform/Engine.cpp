/*
 * Runs the frame loop and the lifetime of objects, from building them out of definitions to
 * deleting them. Tick starts waiting components, then walks the systems and the current scene's
 * component lists, and leaves removal to the end of the frame. Spawning builds a whole batch while
 * building_ is above zero, assigns its fields and only then activates it. Destroy merely marks and
 * queues; ProcessDestructions delivers the callbacks and has the scene delete, before a scene
 * change is applied.
 */
#include "platform/Engine.h"

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneBuilder.h"
#include "platform/UrlOpener.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/world/NavigationSystem.h"

namespace wb {

Engine::Engine(const EngineConfig& config)
    : saveFolder_(config.saveFolder),
      ownAds_(config.ads ? nullptr : std::make_unique<HeadlessAdService>()),
      ownUrlOpener_(config.urlOpener ? nullptr : std::make_unique<RecordingUrlOpener>()),
      ads_(config.ads ? config.ads : ownAds_.get()),
      urlOpener_(config.urlOpener ? config.urlOpener : ownUrlOpener_.get()),
      ownWork_(config.work ? nullptr : std::make_unique<ThreadWork>()),
      work_(config.work ? config.work : ownWork_.get()),
      clock_(config.clock),
      random_(config.seed) {
    console_.SetEcho(config.echoConsole);
    for (const std::string& error : assets_.Load(config.assetRoot)) console_.Error(error);
    scenes_ = std::make_unique<SceneManager>(*this);
    // Made at once so scenes loaded in the background get their mesh built off the frame.
    system<NavigationSystem>();
}

Engine::~Engine() {
    // Unload while scenes_ is still set: reset() nulls the pointer before it deletes the manager,
    // so code run from there could not go through scenes_.
    scenes_->UnloadAll();
    scenes_.reset();
    // Systems go last and still save what the last frame wrote.
    ForEachSystem(&EngineSystem::EndOfFrame);
}

Scene& Engine::scene() {
    return scenes_->current();
}

void Engine::Tick() {
    const double realNow = clock_ ? clock_->Now() : time_.realtime() + Time::kTickSeconds;
    time_.BeginTick(realNow);
    StartPending();
    ads_->Update(time_.realtime());
    ForEachSystem(&EngineSystem::Input);
    ForEachSystem(&EngineSystem::Physics);
    RunFrame();
    scenes_->PollBackgroundLoad();
    // A delayed destruction that falls due is queued by Destroy here and carried out by
    // ProcessDestructions later in this same Tick; an object already gone gives an empty Ref.
    for (const Ref<GameObject>& due : scheduler_.RunDue(time_.time(), time_.step())) {
        if (due) Destroy(*due);
    }
    ForEachSystem(&EngineSystem::Animate);
    RunGui();
    ProcessDestructions();
    scenes_->ApplyPendingChange();
    ForEachSystem(&EngineSystem::EndOfFrame);
}

void Engine::ForEachSystem(void (EngineSystem::*phase)()) {
    // A phase may make further systems; they join from the next phase on.
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].second.get()->*phase)();
}

void Engine::StartPending() {
    std::vector<Component*>& unstarted = scene().unstartedComponents();
    // Components created while others start wait for the next frame.
    const std::size_t count = unstarted.size();
    bool anyStarted = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = unstarted[i];
        // Components skipped here stay in the list and are tried again next frame, so a disabled
        // one gets OnStart once it is enabled.
        if (component->started_ || !component->created_ || !component->isActiveAndEnabled())
            continue;
        component->started_ = true;
        anyStarted = true;
        component->OnStart();
    }
    if (anyStarted) std::erase_if(unstarted, [](const Component* c) { return c->started_; });
}

void Engine::RunFrame() {
    const std::size_t count = scene().frameComponents().size();
    // OnFrame may add components and reallocate the list, so it is fetched again for each index.
    // With count fixed at 3, a fourth component added meanwhile waits for the next frame.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = scene().frameComponents()[i];
        if (component->started_ && component->isActiveAndEnabled()) component->OnFrame();
    }
}

void Engine::RunGui() {
    const std::size_t count = scene().guiComponents().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = scene().guiComponents()[i];
        if (component->started_ && component->isActiveAndEnabled()) component->OnGui();
    }
}

void Engine::OpenConfiguredAddress(std::string_view settingKey) {
    const std::string address = assets_.Setting(settingKey);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; an empty setting fails it too.
    if (address.rfind("https://", 0) != 0) {
        console_.Error("data/config.json: /" + std::string(settingKey) +
                       ": no https:// address to open");
        return;
    }
    urlOpener_->Open(address);
}

GameObject* Engine::Find(std::string_view path) {
    return scene().FindByPath(path);
}

GameObject* Engine::FindWithTag(std::string_view tag) {
    return scene().FindWithTag(tag);
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) {
    return scene().FindAllWithTag(tag);
}

std::vector<GameObject*> Engine::BuildRoots(const std::vector<const ObjectDef*>& roots) {
    SceneBuilder builder(scene());
    std::vector<GameObject*> built;
    ++building_;
    for (const ObjectDef* root : roots) built.push_back(&builder.Build(*root, nullptr));
    // Assigned after the last root is built, so objects that references between roots point to
    // exist by then.
    builder.AssignFields();
    --building_;
    for (GameObject* object : built) {
        if (object->activeSelf()) object->ActivateTree();
    }
    return built;
}

GameObject* Engine::Instantiate(const TemplateRef& objectTemplate, Vec3 position,
                                const Quat& rotation, Transform* parent) {
    if (!objectTemplate.definition) return nullptr;
    SceneBuilder builder(scene());
    ++building_;
    GameObject& object = builder.Build(*objectTemplate.definition, parent);
    object.transform().SetPositionAndRotation(position, rotation);
    builder.AssignFields();
    --building_;
    // An active copy under an inactive parent gets no callbacks yet. The pose and fields are set
    // above so that OnCreate already sees them.
    if (object.activeInHierarchy()) object.ActivateTree();
    return &object;
}

void Engine::MarkDestroyed(GameObject& object) {
    object.VisitDepthFirst([](GameObject& o) { o.destroyPending_ = true; });
}

void Engine::Destroy(GameObject& object, float seconds) {
    if (seconds > 0.0f) {
        scheduler_.DestroyLater(object, time_.time(), seconds);
        return;
    }
    // Marking covers the whole subtree, so destroying a child after its parent adds nothing to the
    // queue.
    if (object.destroyPending_) return;
    MarkDestroyed(object);
    pendingDestroy_.push_back(Ref<GameObject>(object));
}

void Engine::ProcessDestructions() {
    // OnDestroy may ask for more destructions: keep going until none are left.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<GameObject>> batch;
        // Requests made by callbacks land in the emptied member, not in the vector being iterated,
        // and form the next batch.
        batch.swap(pendingDestroy_);
        for (const Ref<GameObject>& root : batch) {
            if (!root) continue;
            std::vector<GameObject*> subtree;
            root->VisitDepthFirst([&](GameObject& o) { subtree.push_back(&o); });
            for (GameObject* object : subtree) {
                for (std::size_t i = 0; i < object->components().size(); ++i)
                    object->components()[i]->DeliverDisable();
                for (std::size_t i = 0; i < object->components().size(); ++i) {
                    Component& component = *object->components()[i];
                    // A component that was never created gets no destroy callback.
                    if (component.created_) component.DeliverDestroy();
                }
            }
        }
        // Deleting waits until the whole batch has had its callbacks, so one object's callback can
        // still reach another of the batch.
        for (const Ref<GameObject>& root : batch) {
            if (root) root->scene().DeleteDeadObjects();
        }
    }
}

void Engine::Broadcast(std::string_view operation) {
    std::vector<Ref<GameObject>> targets;
    scene().Visit([&](GameObject& object) {
        // Returning false skips the children as well. Targets are gathered before any message goes
        // out, since a handler may add, switch off or destroy objects; each is therefore checked
        // again before its turn.
        if (!object.activeSelf()) return false;
        targets.push_back(Ref<GameObject>(object));
        return true;
    });
    for (const Ref<GameObject>& target : targets) {
        if (target && target->activeInHierarchy()) target->SendMessage(operation);
    }
}

}  // namespace wb
