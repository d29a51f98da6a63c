/*
 * Checks when the engine runs component callbacks and how long objects and handles live. Scenes
 * and templates are written as JSON, opened through TestGame and moved on by Step, while Probes
 * add their callbacks to one process-wide log that the tests compare with an expected sequence.
 * Activation and spawning call back at once, whereas OnStart, OnFrame, destruction and Open wait
 * for the next Step, so the place of each Step matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/engine/Probe.h"
#include "tests/support/TestGame.h"

namespace wb::test {

// Shows a panel while being created, as a menu shows its first page.
class PanelShower : public Component {
  public:
    Ref<GameObject> panel;
    void OnCreate() override {
        // Activating the panel creates its objects inside this call, while other objects of the
        // scene may still be waiting for OnCreate.
        if (panel) panel->SetActive(true);
    }
};

}  // namespace wb::test

using wb::test::PanelShower;
WB_COMPONENT(PanelShower) {
    type.Field("panel", &PanelShower::panel);
}

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public ::testing::Test {
  protected:
    // The log is static and shared by the whole process, so entries of an earlier test would
    // otherwise turn up in this one's first Take().
    void SetUp() override { ProbeLog().clear(); }
    // Swaps the log with a fresh vector, which leaves it empty. Each expectation therefore lists
    // only what happened since the previous Take().
    std::vector<std::string> Take() {
        std::vector<std::string> log;
        log.swap(ProbeLog());
        return log;
    }
    TestGame game;
};

TEST_F(Lifecycle, CallbacksRunInOrderAndSceneLoadsInPreOrder) {
    game.WriteScene("Main", R"({"objects": [
        {"name": "A", "components": {"Probe": {"label": "a"}},
         "children": [{"name": "A1", "components": {"Probe": {"label": "a1"}, "Probe#2": {"label": "a1b"}}}]},
        {"name": "B", "components": {"Probe": {"label": "b"}}}
    ]})");
    game.Start("Main");
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.enable", "a1.create", "a1.enable", "a1b.create",
                                    "a1b.enable", "b.create", "b.enable"));
    // In the first frame every pending OnStart runs before any OnFrame, so a frame callback can
    // count on the others having started.
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("a.start", "a1.start", "a1b.start", "b.start", "a.frame",
                                    "a1.frame", "a1b.frame", "b.frame"));
    // Destroy only marks A: its subtree still runs this frame and goes at the end of it. Within
    // one object all components are disabled before any is destroyed, as a1 and a1b show, and the
    // parent goes before its child.
    game.engine().Destroy(game.Object("A"));
    game.Step();
    EXPECT_THAT(Take(),
                ElementsAre("a.frame", "a1.frame", "a1b.frame", "b.frame", "a.disable", "a.destroy",
                            "a1.disable", "a1b.disable", "a1.destroy", "a1b.destroy"));
}

// First precedes Later in the file, yet its OnCreate finds Later/Child. All objects must exist
// before the first callback runs, or lookups would depend on file order.
TEST_F(Lifecycle, LookupsInCreateSeeTheWholeScene) {
    game.WriteScene("Main", R"({"objects": [
        {"name": "First", "components": {"Probe": {"label": "first", "lookupPath": "Later/Child"}}},
        {"name": "Later", "children": [{"name": "Child"}]}
    ]})");
    game.Start("Main");
    EXPECT_TRUE(game.Get<Probe>("First").foundInCreate);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAtFirstActivationAndDisabledComponentNeverStarts) {
    game.WriteScene("Main", R"({"objects": [
        {"name": "Hidden", "active": false, "components": {"Probe": {"label": "hidden"}}},
        {"name": "Off", "components": {"Probe": {"label": "off", "enabled": false}}}
    ]})");
    game.Start("Main");
    // Off sits on an active object, so it is created although disabled, but it is not enabled.
    // Hidden's object is inactive, so not even its OnCreate has run.
    EXPECT_THAT(Take(), ElementsAre("off.create"));
    game.Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    game.Object("Hidden").SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("hidden.create", "hidden.enable"));
    // Switching off and on again repeats disable and enable but not create, and the OnStart still
    // pending runs just once in the next Step.
    game.Object("Hidden").SetActive(false);
    game.Object("Hidden").SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("hidden.disable", "hidden.enable"));
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("hidden.start", "hidden.frame"));
    EXPECT_FALSE(game.Get<Probe>("Off").started());
}

TEST_F(Lifecycle, SpawnedCopyIsCreatedBeforeReturningAndStartsNextFrame) {
    // Paths that begin with a dot count from the template's root: "." is the goblin itself and
    // "./Hand" its child. Every copy has to resolve them to its own objects.
    game.WriteTemplate("Goblin", R"({"name": "EnemyGrunt", "components": {
        "Probe": {"label": "goblin", "target": "./Hand", "partner": "./Hand#Probe", "targets": [".", "./Hand"]}},
        "children": [{"name": "Hand", "components": {"Probe": {"label": "hand"}}}]})");
    game.WriteScene("Main", R"({"objects": [
        {"name": "Spawner", "components": {"Probe": {"label": "spawner", "spawn": "template:Goblin"}}}]})");
    game.Start("Main");
    Take();
    Engine& engine = game.engine();
    const TemplateRef& goblin = game.Get<Probe>("Spawner").spawn;
    GameObject* first = engine.Instantiate(goblin, {1, 0, 2}, EulerDegrees({0, 90, 0}));
    GameObject* second = engine.Instantiate(goblin, {5, 0, 5}, kIdentityRotation);
    ASSERT_TRUE(first && second);
    EXPECT_THAT(Take(),
                ElementsAre("goblin.create", "goblin.enable", "hand.create", "hand.enable",
                            "goblin.create", "goblin.enable", "hand.create", "hand.enable"));
    EXPECT_EQ(first->name(), "EnemyGrunt");
    EXPECT_FLOAT_EQ(first->transform().position().x, 1.0f);

    // The second copy is examined because references wrongly shared between copies would still
    // point at the first one's Hand.
    Probe& copy = *second->GetComponent<Probe>();
    GameObject* hand = &second->transform().Find("Hand")->gameObject();
    EXPECT_EQ(copy.target.get(), hand);
    EXPECT_EQ(copy.partner.get(), hand->GetComponent<Probe>());
    ASSERT_EQ(copy.targets.size(), 2u);
    EXPECT_EQ(copy.targets[0].get(), second);
    EXPECT_EQ(copy.targets[1].get(), hand);

    game.Step();
    const auto log = Take();
    // Counted instead of compared in order, since the spawner and both hands write to the log in
    // the same frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "goblin.start"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "goblin.frame"), 2);
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheTargetIsDestroyed) {
    game.WriteScene("Main", R"({"objects": [{"name": "Doomed", "components": {"Probe": {}}}]})");
    game.Start("Main");
    Ref<GameObject> object(game.Object("Doomed"));
    Ref<Probe> probe(game.Get<Probe>("Doomed"));
    game.engine().Destroy(*object);
    EXPECT_TRUE(object);  // until the end of the frame
    EXPECT_EQ(game.engine().Find("Doomed"), object.get());
    game.Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_EQ(game.engine().Find("Doomed"), nullptr);
    // A new object in the freed slot does not revive old handles.
    game.engine().scene().CreateObject("Newcomer");
    EXPECT_FALSE(object);
}

TEST_F(Lifecycle, LookupsSkipInactiveObjectsAndReturnTheFirstInSceneOrder) {
    game.WriteScene("Main", R"({"objects": [
        {"name": "Panel", "active": false, "tag": "Enemy", "children": [{"name": "Label"}]},
        {"name": "Panel", "children": [{"name": "Label", "tag": "Enemy"}]},
        {"name": "Other", "tag": "Enemy"}
    ]})");
    game.Start("Main");
    Engine& engine = game.engine();
    // The first Panel is inactive, so the path has to go on to the second one instead of stopping
    // at the first matching name.
    GameObject* label = engine.Find("Panel/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(engine.FindWithTag("Enemy"), label);
    EXPECT_EQ(engine.FindAllWithTag("Enemy").size(), 2u);
    // With this Label off and the other one below an inactive Panel, the path matches nothing, and
    // the tag lookup moves on to Other.
    label->SetActive(false);
    EXPECT_EQ(engine.Find("Panel/Label"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Enemy")->name(), "Other");
}

TEST_F(Lifecycle, KeptObjectsJoinTheNextSceneAndDieAtTheOneAfter) {
    game.WriteScene("First", R"({"objects": [
        {"name": "Hud", "components": {"Probe": {"label": "hud", "target": "Local"}}},
        {"name": "Local", "components": {"Probe": {"label": "local"}}}]})");
    game.WriteScene(
        "Second",
        R"({"objects": [{"name": "Fresh", "components": {"Probe": {"label": "fresh", "lookupPath": "Hud"}}}]})");
    game.WriteScene("Third", R"({"objects": []})");
    game.Start("First");
    Engine& engine = game.engine();
    Ref<GameObject> hud(game.Object("Hud"));
    engine.scenes().KeepAlive(*hud);
    // Open only asks for the change, which happens during Step, so Hud has to be marked before
    // that Step.
    engine.scenes().Open("Second");
    game.Step();
    EXPECT_EQ(engine.scenes().currentName(), "Second");
    ASSERT_TRUE(hud);
    EXPECT_EQ(engine.Find("Hud"), hud.get());
    // Fresh looks for Hud in its OnCreate, so kept objects must have joined the new scene before
    // its components are created.
    EXPECT_TRUE(game.Get<Probe>("Fresh").foundInCreate);
    EXPECT_FALSE(hud->GetComponent<Probe>()->target);  // pointed into the old scene
    // It goes on running its frames in the scene it joined.
    const int frames = hud->GetComponent<Probe>()->frames;
    game.Step();
    EXPECT_EQ(hud->GetComponent<Probe>()->frames, frames + 1);
    // KeepAlive covers a single change: without another call, Hud goes together with Second.
    engine.scenes().Open("Third");
    game.Step();
    EXPECT_FALSE(hud);
}

TEST_F(Lifecycle, BroadcastReachesEveryActiveObject) {
    game.WriteScene("Main", R"({"objects": [
        {"name": "A", "components": {"Probe": {"label": "a"}}},
        {"name": "B", "active": false, "components": {"Probe": {"label": "b"}}},
        {"name": "C", "children": [{"name": "C1", "components": {"Probe": {"label": "c1"}}}]}]})");
    game.Start("Main");
    Take();
    // Messages arrive during the call, without a Step. B is skipped as inactive, and C, which has
    // no component, does not keep the message from C1.
    game.engine().Broadcast("Ping");
    game.Object("A").SendMessage("Toggle", true);
    EXPECT_THAT(Take(), ElementsAre("a.ping", "c1.ping", "a.toggle(true)"));
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// Each way an object comes alive, against each way it goes: its components hear
// create, enable, disable and destroy exactly once each.
enum class SwitchOn { InAnothersCreate, LaterByItsParent, ComponentEnabledAfterwards };
enum class Removal {
    Itself,
    ChildThenParentSameFrame,
    ParentThenChildSameFrame,
    TwoDelayedDueTogether,
    SceneChange
};

class CallbacksOnce : public ::testing::TestWithParam<std::tuple<SwitchOn, Removal>> {};

TEST_P(CallbacksOnce, EveryCallbackRunsOncePerEvent) {
    const auto [on, removal] = GetParam();
    ProbeLog().clear();
    TestGame game;
    // Menu precedes Panel in the scene, so in this case Panel is activated while the scene is
    // still coming alive. Page can then be reached both by that activation and by the scene's own
    // creation pass, yet must be created once only.
    const bool showInCreate = on == SwitchOn::InAnothersCreate;
    const bool startsDisabled = on == SwitchOn::ComponentEnabledAfterwards;
    game.WriteScene("Main", std::string(R"({"objects": [
        {"name": "Menu", "components": {"PanelShower": {"panel": )") +
                                (showInCreate ? R"("Panel")" : "null") + R"(}}},
        {"name": "Panel", "active": false, "children": [
            {"name": "Page", "components": {"Probe": {"label": "page", "enabled": )" +
                                (startsDisabled ? "false" : "true") + R"(}}}]}]})");
    game.WriteScene("Next", R"({"objects": []})");
    Engine& engine = game.Start("Main");
    game.Step();
    // When the component starts disabled, both lines run: activation brings only page.create, and
    // SetEnabled then brings page.enable.
    if (!showInCreate) game.Object("Panel").SetActive(true);
    if (startsDisabled) game.Get<Probe>("Panel/Page").SetEnabled(true);
    game.Step();

    GameObject& page = game.Object("Panel/Page");
    GameObject& panel = game.Object("Panel");
    switch (removal) {
        case Removal::Itself:
            engine.Destroy(page);
            break;
        case Removal::ChildThenParentSameFrame:
            engine.Destroy(page);
            engine.Destroy(panel);
            break;
        case Removal::ParentThenChildSameFrame:
            engine.Destroy(panel);
            engine.Destroy(page);
            break;
        case Removal::TwoDelayedDueTogether:
            engine.Destroy(page, 0.5f);
            engine.Destroy(panel, 0.5f);
            break;
        case Removal::SceneChange:
            engine.scenes().Open("Next");
            break;
    }
    // Has to outlast the 0.5 delay of the delayed destroys; the other cases need only the first of
    // these steps.
    game.Step(40);

    std::vector<std::string> events;
    // Frames are left out because their number differs: a page shown in Menu's OnCreate already
    // runs in the first Step, the others only in the second.
    for (const std::string& line : ProbeLog()) {
        if (line != "page.frame" && line != "page.start") events.push_back(line);
    }
    EXPECT_THAT(events, ElementsAre("page.create", "page.enable", "page.disable", "page.destroy"));
}

// Joins both parameters into a test name: LaterByItsParent with SceneChange gives
// "ShownLater_SceneChange". The enum values index the arrays, so both must keep the same order.
std::string NameOfLife(const ::testing::TestParamInfo<std::tuple<SwitchOn, Removal>>& life) {
    static const char* kOn[] = {"ShownInAnothersCreate", "ShownLater", "EnabledAfterwards"};
    static const char* kRemoval[] = {"DestroyedItself", "ChildThenParent", "ParentThenChild",
                                     "TwoDelayedDestroys", "SceneChange"};
    return std::string(kOn[static_cast<int>(std::get<0>(life.param))]) + "_" +
           kRemoval[static_cast<int>(std::get<1>(life.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Lives, CallbacksOnce,
    ::testing::Combine(::testing::Values(SwitchOn::InAnothersCreate, SwitchOn::LaterByItsParent,
                                         SwitchOn::ComponentEnabledAfterwards),
                       ::testing::Values(Removal::Itself, Removal::ChildThenParentSameFrame,
                                         Removal::ParentThenChildSameFrame,
                                         Removal::TwoDelayedDueTogether, Removal::SceneChange)),
    NameOfLife);

TEST(SceneReferences, ANewScenesPathsFindItsOwnObjectsNotKeptOnesOfTheSameName) {
    TestGame game;
    game.WriteScene("First", R"({"objects": [{"name": "Hero", "components": {"Probe": {}}}]})");
    game.WriteScene("Second", R"({"objects": [
        {"name": "Camera", "components": {"Probe": {"target": "Hero", "partner": "Hero"}}},
        {"name": "Hero", "components": {"Probe": {}}}]})");
    Engine& engine = game.Start("First");
    Ref<GameObject> kept(game.Object("Hero"));
    engine.scenes().KeepAlive(*kept);
    engine.scenes().Open("Second");
    game.Step();
    ASSERT_TRUE(kept);
    const Probe& camera = game.Get<Probe>("Camera");
    // Two objects named Hero exist now. A reference in a scene file has to mean that file's own
    // Hero, which a search through the whole running scene could miss by finding the kept one.
    ASSERT_TRUE(camera.target);
    EXPECT_NE(camera.target.get(), kept.get());
    EXPECT_EQ(camera.target->scene().roots().back(), camera.target.get());
    // The field is a Ref<Probe>, so the plain path "Hero" leads to the Probe on that object, even
    // without "#Probe".
    EXPECT_EQ(&camera.partner->gameObject(), camera.target.get());
}

}  // namespace
}  // namespace wb::test
