/*
 * Plays the shipped levels to check that they join up: exits, the gate to the arena, the way back
 * after a death, music, merchant meetings, and what a defeat or a shrine gives. Each test makes
 * its own ShippedGame, opens or arrives at a scene, acts on it by moving the hero, dealing damage
 * or tapping, and steps frames until the result can be read. Find serves for what must be active
 * at that moment, while AllOf and CountTagged walk the scene with its inactive objects. References
 * into a scene must be taken again once another is opened.
 */
#include <gtest/gtest.h>

#include "game/bosses/BossHealth.h"
#include "game/core/Global.h"
#include "game/core/NextSceneControl.h"
#include "game/core/NextSceneTrigger.h"
#include "game/core/SceneFlow.h"
#include "game/inventory/KeyTrigger.h"
#include "game/inventory/StonesTrigger.h"
#include "game/localisation/LanguagesSystemControl.h"
#include "game/menus/Skill3Success.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerSkill.h"
#include "game/services/ADManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

// The order of play, which the tests index into: an exit names the entry after its own level, and
// a merchant meeting's number is the level's index plus one. The last two stand apart, as BossGate
// leads on through a gate that carries objects along, and Scene2 is the arena behind it.
constexpr const char* kChain[] = {"MapStart",     "Cave", "CaveDepths", "DungeonEast", "Corridor",
                                  "CreatureLair", "Maze", "BossGate",   "Scene2"};

// Finds components on inactive objects too: an exit may wait for a defeat to switch it on.
template <class T>
std::vector<T*> AllOf(Engine& engine) {
    // An object adds at most one entry, even if it holds several T. The pointers are borrowed from
    // the open scene, so gather them again after opening another level.
    std::vector<T*> found;
    engine.scene().Visit([&](GameObject& object) {
        if (T* component = object.GetComponent<T>()) found.push_back(component);
        return true;
    });
    return found;
}

// Inactive objects count too, so a hidden second hero or boss also fails a check for exactly one.
int CountTagged(Engine& engine, const char* tag) {
    int count = 0;
    engine.scene().Visit([&](GameObject& object) {
        if (object.tag() == tag) ++count;
        return true;
    });
    return count;
}

TEST(Chain, EachLevelsExitNamesTheNextAndTheGateCarriesTheEightIntoTheArena) {
    ShippedGame game;
    // With nine names, i runs from 0 (MapStart) to 6 (Maze, whose exit names BossGate). BossGate
    // has no NextSceneControl and is checked on its own below.
    for (std::size_t i = 0; i + 2 < std::size(kChain); ++i) {
        SCOPED_TRACE(kChain[i]);
        ASSERT_TRUE(game.Open(kChain[i]));
        const auto exits = AllOf<NextSceneControl>(game.engine());
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0]->nextScene, kChain[i + 1]);
    }
    ASSERT_TRUE(game.Open("BossGate"));
    EXPECT_TRUE(AllOf<NextSceneControl>(game.engine()).empty());
    const auto gates = AllOf<NextSceneTrigger>(game.engine());
    ASSERT_EQ(gates.size(), 1u);
    std::vector<std::string> carried;
    // An empty reference is written as a word instead of being followed, so the comparison fails
    // showing which place in the list lost its object.
    for (const Ref<GameObject>& object : gates[0]->carriedObjects)
        carried.push_back(object ? object->name() : "(missing)");
    // A light, the hero, the main camera, the game's HUD, the boss, the UI root, the ads
    // and the merchant, in this order: the gate places the second, fifth and eighth.
    const std::vector<std::string> expected = {"Sun",  "Hero",    "Main Camera", "Camera",
                                               "Boss", "UI Root", "Ads",         "Merchant"};
    EXPECT_EQ(carried, expected);
}

TEST(Chain, TheArenaHoldsOneOfEachCarriedObjectInItsOwnMoonlitLookAndMusic) {
    ShippedGame game;
    // Arrive rather than Open, because the arena has a hero only when the gate brings him.
    ASSERT_TRUE(game.Arrive("Scene2"));
    Engine& engine = game.engine();
    EXPECT_EQ(CountTagged(engine, "PlayerNinja"), 1);
    EXPECT_EQ(CountTagged(engine, "MainCamera"), 1);
    EXPECT_EQ(CountTagged(engine, "Boss"), 1);
    EXPECT_EQ(CountTagged(engine, "MiniBoss"), 0);
    // The UI root is counted by name. A second one, from the arena itself or left over, would make
    // lookups by path ambiguous.
    int roots = 0;
    engine.scene().Visit([&](GameObject& object) {
        if (object.name() == "UI Root") ++roots;
        return true;
    });
    EXPECT_EQ(roots, 1);
    GameObject& camera = *engine.FindWithTag("MainCamera");
    // The camera is one of the carried objects and played MusicBossGate in the level before, so
    // its clip and colours must have been changed to the arena's own.
    EXPECT_EQ(camera.GetComponent<AudioSource>()->clip.name, "MusicScene2");
    EXPECT_LT(camera.GetComponent<Camera>()->background.x, 0.05f);
    // Moonlight here means more blue than red in the ambient colour.
    EXPECT_GT(camera.GetComponent<Camera>()->ambient.z, camera.GetComponent<Camera>()->ambient.x);
    EXPECT_EQ(engine.FindWithTag("Boss")->transform().position(), Vec3(0, 0, 25));
}

// The arena holds the hero only because the gate carried him in: after a death there, playing
// again goes back to the gate's level, entered afresh through the loading screen, whether the
// level was reached from the maze's exit or opened first from the command line.
TEST(Chain, PlayingAgainAfterADeathInTheArenaReopensBossGateThroughTheLoadingScreen) {
    for (const bool fromTheMaze : {true, false}) {
        SCOPED_TRACE(fromTheMaze ? "from the maze" : "opened first");
        ShippedGame game;
        Engine& engine = game.engine();
        if (fromTheMaze) {
            Global::GetInstance().nowScene = "BossGate";  // as the maze's exit leaves it
            ASSERT_TRUE(game.Open("Loading"));
            ASSERT_TRUE(game.StepUntil("BossGate", 600));
        } else {
            // The first pass may have left a level name in the global state; clearing it makes
            // this pass depend on what OpenFirst sets.
            Global::GetInstance().nowScene.clear();
            ASSERT_TRUE(SceneFlow::OpenFirst(engine, "BossGate"));
        }
        game.Step(150);  // the cover panel has gone
        GameObject* gate = engine.Find("ArenaGate");
        ASSERT_NE(gate, nullptr);
        // Putting the hero on the gate stands in for walking there; the change of scene needs a
        // few frames, at most 10.
        engine.FindWithTag("PlayerNinja")->transform().SetPosition(gate->transform().position());
        ASSERT_TRUE(game.StepUntil("Scene2", 10));
        game.Step(2);

        // Health is taken away with a negative amount here, unlike BossTakeBlood below, which is
        // given a positive one.
        engine.FindWithTag("PlayerNinja")->GetComponent<PlayerHealth>()->TakeBlood(-1e6f);
        game.Step(2);
        ASSERT_NE(engine.Find("UI Root/DefeatPanel"), nullptr);
        ASSERT_TRUE(TapWidget(engine, "UI Root/DefeatPanel/GameAgain"));
        // The tap has to lead to the loading screen, not straight into the level.
        EXPECT_EQ(engine.scenes().currentName(), "Loading");
        ASSERT_TRUE(game.StepUntil("BossGate", 600));
        game.Step();
        // The hero and boss carried into the arena must be gone, or they would stand beside the
        // ones BossGate brings itself. The checks after this show a fresh hero: alive, at the
        // start marker and with no defeat panel.
        EXPECT_EQ(CountTagged(engine, "PlayerNinja"), 1);
        EXPECT_EQ(CountTagged(engine, "Boss"), 1);
        const GameObject& hero = *engine.FindWithTag("PlayerNinja");
        EXPECT_GT(hero.GetComponent<PlayerHealth>()->realHealth, 0.0f);
        EXPECT_LT(glm::distance(hero.transform().position(),
                                engine.Find("Markers/Start")->transform().position()),
                  0.01f);
        EXPECT_EQ(engine.Find("UI Root/DefeatPanel"), nullptr);
    }
}

TEST(Chain, EveryLevelPlaysItsOwnMusicAndHoldsThePartsTheComponentsLookUp) {
    // Full paths from the root. An object that is renamed, moved to another parent or switched off
    // in one level is no longer found there.
    const char* const paths[] = {
        "UI Root/Camera/Anchor-TopRight/Panel/Coins",
        "UI Root/Camera/Anchor-TopRight/Panel/Key",
        "UI Root/Camera/Anchor-TopRight/Panel/Stones",
        "UI Root/Camera/Anchor-TopRight/Panel/Blood",
        "UI Root/Camera/Anchor-TopRight/Panel/Power",
        "UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton",
        "UI Root/HurtFlash",
        "Ads",
    };
    ShippedGame game;
    for (const char* level : kChain) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(game.Arrive(level));
        GameObject* camera = game.engine().FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetComponent<AudioSource>()->clip.name, std::string("Music") + level);
        for (const char* path : paths) EXPECT_NE(game.engine().Find(path), nullptr) << path;
        // Hidden panels are reached through the hero's references.
        const PlayerHealth& health =
            *game.engine().FindWithTag("PlayerNinja")->GetComponent<PlayerHealth>();
        EXPECT_TRUE(health.defeatShow && health.hurtFlash && health.adManager);
    }
}

// Meeting N with the merchant, in level N, tells its own part of the story.
TEST(Chain, EachLevelHoldsItsMerchantMeeting) {
    ShippedGame game;
    // Counts from 1 because the text keys do: n = 2 opens Cave and expects DescSales2 and
    // DescSalesTwo2. The last n is 7, Maze, so BossGate and the arena are not visited.
    for (std::size_t n = 1; n + 1 < std::size(kChain); ++n) {
        SCOPED_TRACE(kChain[n - 1]);
        ASSERT_TRUE(game.Open(kChain[n - 1]));
        ASSERT_NE(game.engine().FindWithTag("SalesMan"), nullptr);
        std::vector<std::string> keys;
        game.engine().scene().Visit([&](GameObject& object) {
            // Objects at the top of the scene have no parent, so that is tested before its name is
            // read.
            if (object.transform().parent() &&
                object.transform().parent()->gameObject().name() == "SalesTalkPanel") {
                // Its paragraphs, leaving out the panel's title.
                auto* text = object.GetComponent<LanguagesSystemControl>();
                // rfind with position 0 can match only at the start, so this asks for a prefix;
                // DescSalesTwo keys pass it as well.
                if (text && text->textKey.rfind("DescSales", 0) == 0) keys.push_back(text->textKey);
            }
            return true;
        });
        const std::vector<std::string> expected = {"DescSales" + std::to_string(n),
                                                   "DescSalesTwo" + std::to_string(n)};
        EXPECT_EQ(keys, expected);
    }
}

TEST(Chain, TheDemonsFallOpensTheWayOutAndLeavesTheKeyAndItsStones) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("CaveDepths"));
    Engine& engine = game.engine();
    EXPECT_EQ(engine.Find("Exit"), nullptr);  // not before the defeat
    GameObject* demon = engine.Find("MiniBossDemon");
    ASSERT_NE(demon, nullptr);
    // Far more than any health, so one blow is enough. The 150 frames after it, 2.5 s, give the
    // fall time to finish and the rewards time to appear.
    demon->GetComponent<BossHealth>()->BossTakeBlood(1e6f);
    game.Step(150);
    EXPECT_EQ(engine.Find("MiniBossDemon"), nullptr);
    EXPECT_NE(engine.Find("Exit"), nullptr);
    EXPECT_NE(engine.FindComponentOfType<KeyTrigger>(), nullptr);
    // Looked for by name, since a level can hold other stones that would satisfy a search by type
    // alone.
    bool cache = false;
    for (StonesTrigger* stone : AllOf<StonesTrigger>(engine))
        cache = cache || stone->gameObject().name() == "Stone Cache";
    EXPECT_TRUE(cache);
}

TEST(Chain, TheThirdSkillsWatcherWatchesTheCreatureAndItsShrineWakesOnceItIsGone) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("CreatureLair"));
    Engine& engine = game.engine();
    game.Step(1);
    Skill3Success& watch = *engine.Find("Creature Watch")->GetComponent<Skill3Success>();
    ASSERT_TRUE(watch.watchedEnemy);
    EXPECT_EQ(watch.watchedEnemy->name(), "Creature");
    PlayerSkill& skills = *engine.FindWithTag("PlayerNinja")->GetComponent<PlayerSkill>();
    // The creature is removed outright instead of being fought, and the watcher gets two frames to
    // notice before the hero steps on the shrine.
    engine.Destroy(*watch.watchedEnemy);
    game.Step(2);
    engine.FindWithTag("PlayerNinja")
        ->transform()
        .SetPosition(engine.Find("Skill Three Shrine 1")->transform().position());
    game.Step(3);
    EXPECT_NE(skills.skill3, 0.0f);
    EXPECT_NE(engine.Find("Skill Three Shrine 1/Unlocked"), nullptr);
}

TEST(Chain, TheCavesHeartUnlocksTheSecondSkill) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("Cave"));
    Engine& engine = game.engine();
    PlayerSkill& skills = *engine.FindWithTag("PlayerNinja")->GetComponent<PlayerSkill>();
    // Zero means not yet unlocked; checking it first ties the later change to the shrine.
    EXPECT_EQ(skills.skill2, 0.0f);
    engine.FindWithTag("PlayerNinja")
        ->transform()
        .SetPosition(engine.Find("Skill Two Shrine")->transform().position());
    game.Step(3);
    EXPECT_NE(skills.skill2, 0.0f);
    EXPECT_EQ(engine.Find("Skill Two Shrine"), nullptr);
}

// Also with game time stopped, as the menu opens when it is left from a paused level.
TEST(Chain, TheMenusBackdropTurnsSlowlyUnderItsMusic) {
    for (const float timeScale : {1.0f, 0.0f}) {
        ShippedGame game;
        ASSERT_TRUE(game.Open("Menu"));
        game.engine().time().SetTimeScale(timeScale);
        GameObject& camera = *game.engine().FindWithTag("MainCamera");
        EXPECT_EQ(camera.GetComponent<AudioSource>()->clip.name, "MusicMenu");
        const Vec3 before = camera.transform().position();
        // Five seconds of frames. At a time scale of 0 the camera still has to move, so its
        // turning cannot depend on scaled game time.
        game.Step(300);
        const Vec3 after = camera.transform().position();
        // It goes round the set piece, keeping its distance from the middle.
        EXPECT_GT(glm::distance(before, after), 1.0f) << timeScale;
        const Vec3 centre = game.engine().Find("Camera Orbit")->transform().position();
        // Distances are compared in the horizontal plane, leaving height out, and may differ by up
        // to 0.5.
        EXPECT_NEAR(glm::distance(Vec2(after.x, after.z), Vec2(centre.x, centre.z)),
                    glm::distance(Vec2(before.x, before.z), Vec2(centre.x, centre.z)), 0.5f);
    }
}

}  // namespace
}  // namespace wb::test
