#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/world/Collider.h"
#include "platform/world/NavigationSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

struct LevelCase {
    const char* scene;
    std::vector<std::string> markers;  // spots the level must offer, under "Markers"
};

void PrintTo(const LevelCase& level, std::ostream* out) {
    *out << level.scene;
}

// The shipped levels, opened from the real data folder.
class Level : public ::testing::TestWithParam<LevelCase> {
  protected:
    ShippedGame game_;
    Engine* engine_ = &game_.engine();
};

TEST_P(Level, LoadsWithoutAWarningAndHoldsItsStartCameraAndSpots) {
    const LevelCase& level = GetParam();
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(WAKEBLADE_ASSET_DIR).empty());
    SceneLoader loader(catalog);
    const SceneLoader::SceneResult result = loader.LoadScene(level.scene);
    for (const std::string& problem : result.errors) ADD_FAILURE() << problem;
    for (const std::string& problem : result.warnings) ADD_FAILURE() << problem;

    ASSERT_TRUE(game_.Arrive(level.scene));
    GameObject* hero = engine_->FindWithTag("PlayerNinja");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_NE(engine_->FindWithTag("MainCamera"), nullptr);
    EXPECT_LT(glm::distance(hero->transform().position(),
                            engine_->Find("Markers/Start")->transform().position()),
              0.01f);
    for (const std::string& marker : level.markers)
        EXPECT_NE(engine_->Find("Markers/" + marker), nullptr) << marker;
}

// Floor a player can read: lit enough by the level's ambient light to see in its darkest
// corner, and the tops of the tall walls clearly darker than it, so floor and wall part at
// a glance.
TEST_P(Level, TheFloorIsLitAndTheWallTopsStandApartFromIt) {
    ASSERT_TRUE(game_.Open(GetParam().scene));
    auto brightness = [](Vec4 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; };
    const GameObject* camera = engine_->FindWithTag("MainCamera");
    GameObject* floor = engine_->Find("Level/Floor");
    GameObject* walls = engine_->Find("Level/Walls");
    if (!camera || !floor || !walls) return;  // a scene lit by the one before it
    float dimmestFloor = 1.0f;
    for (const Mesh* tile : floor->GetComponentsInChildren<Mesh>()) {
        if (tile->gameObject().name().rfind("Tile", 0) == 0)
            dimmestFloor = std::min(dimmestFloor, brightness(tile->color));
    }
    const float ambient = brightness(camera->GetComponent<Camera>()->ambient);
    EXPECT_GE(dimmestFloor * ambient, 0.065f)
        << "floor " << dimmestFloor << ", ambient " << ambient;
    float brightestTop = 0.0f;
    for (Transform* wall : walls->transform().children()) {
        if (wall->gameObject().name().rfind("Wall", 0) != 0) continue;
        brightestTop = std::max(
            brightestTop, brightness(wall->Find("Cap")->gameObject().GetComponent<Mesh>()->color));
    }
    EXPECT_GE((dimmestFloor + 0.05f) / (brightestTop + 0.05f), 1.3f)
        << "floor " << dimmestFloor << ", wall tops " << brightestTop;
}

// The knee-high walls between the camera and the floor are edged with a cap that overhangs
// them, far brighter than any floor of the level, so they never read as a step of it.
TEST_P(Level, KneeHighWallsCarryAnEdgeBrighterThanAnyFloor) {
    ASSERT_TRUE(game_.Open(GetParam().scene));
    auto brightness = [](Vec4 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; };
    float brightestFloor = 0.0f;
    if (GameObject* floor = engine_->Find("Level/Floor")) {
        for (const Mesh* tile : floor->GetComponentsInChildren<Mesh>())
            brightestFloor = std::max(brightestFloor, brightness(tile->color));
    }
    GameObject* walls = engine_->Find("Level/Walls");
    if (!walls) return;  // a scene without a map
    for (Transform* wall : walls->transform().children()) {
        if (wall->gameObject().name().rfind("Low Wall", 0) != 0) continue;
        const Mesh& body = *wall->gameObject().GetComponent<Mesh>();
        const Mesh& edge = *wall->Find("Cap")->gameObject().GetComponent<Mesh>();
        EXPECT_GE(brightness(edge.color), brightestFloor + 0.15f) << wall->gameObject().name();
        EXPECT_GT(edge.size.x, body.size.x) << wall->gameObject().name();
        EXPECT_GT(edge.size.z, body.size.z) << wall->gameObject().name();
    }
}

// Every spot the level marks and every pickup lies on the floor, reachable on foot from
// the start once the gates before it are open, gate after gate in their order; each key
// lies before the gate it opens. Nothing stands inside a wall or behind one for good.
TEST_P(Level, EverySpotAndPickupIsReachableFromTheStartWithItsGatesOpenedInOrder) {
    ASSERT_TRUE(game_.Open(GetParam().scene));
    const Vec3 start = engine_->Find("Markers/Start")->transform().position();

    std::vector<GameObject*> targets;
    for (Transform* marker : engine_->Find("Markers")->transform().children()) {
        const std::string& name = marker->gameObject().name();
        // A gate's own spot is its closed door, and one talks to the merchant across his
        // counter: both are reached by what stands next to them.
        if (name.rfind("Gate ", 0) != 0 && name != "Merchant")
            targets.push_back(&marker->gameObject());
    }
    engine_->scene().Visit([&](GameObject& object) {
        if (object.tag() == "Pickup") targets.push_back(&object);
        return true;
    });
    EXPECT_GT(targets.size(), 3u);
    std::vector<GameObject*> gates;
    for (int n = 1; GameObject* gate = engine_->Find("Gate " + std::to_string(n) + "/Trigger"); ++n)
        gates.push_back(gate);

    std::vector<GameObject*> left = targets;
    for (std::size_t opened = 0; opened <= gates.size(); ++opened) {
        NavMesh* mesh = engine_->system<NavigationSystem>().mesh();
        ASSERT_NE(mesh, nullptr);
        std::vector<GameObject*> beyond;
        for (GameObject* target : left) {
            const Vec3 spot = target->transform().position();
            const NavPath path = mesh->FindPath(start, spot);
            ASSERT_FALSE(path.Empty()) << target->name() << " is not on the floor";
            const Vec3 end = path.corners.back();
            if (!path.partial && glm::distance(Vec2(end.x, end.z), Vec2(spot.x, spot.z)) < 0.5f)
                continue;
            beyond.push_back(target);
        }
        for (GameObject* target : beyond) {
            const std::string& name = target->name();
            if (name.rfind("Key ", 0) == 0) {
                EXPECT_GE(std::stoul(name.substr(4)), opened + 1)
                    << name << " lies behind its gate";
            }
        }
        left = beyond;
        if (opened == gates.size()) break;
        gates[opened]->SetActive(false);  // what the opening gate's animation does
        engine_->Tick();
    }
    for (GameObject* target : left) ADD_FAILURE() << target->name() << " cannot be reached";
}

INSTANTIATE_TEST_SUITE_P(
    Chain, Level,
    ::testing::Values(
        LevelCase{"MapStart", {"WiseMan", "Merchant", "Key 1", "Gate 1", "Exit", "Enemy 1"}},
        LevelCase{"Cave", {"Merchant", "Spawner 1", "Spawner 2", "Area 1", "Unlock 1", "Exit"}},
        LevelCase{"CaveDepths", {"Merchant", "MiniBoss", "MiniBossTrigger", "Gate 1", "Exit"}},
        LevelCase{"DungeonEast",
                  {"Merchant", "Key 1", "Key 2", "Gate 1", "Gate 2", "FireTrap 1", "Exit"}},
        LevelCase{"Corridor", {"Merchant", "FireTrap 1", "Spawner 1", "Exit"}},
        LevelCase{"CreatureLair", {"Merchant", "Creature", "CreatureArea", "Unlock 1", "Exit"}},
        LevelCase{"Maze", {"Merchant", "Key 1", "Key 2", "Gate 1", "Gate 2", "Exit"}},
        LevelCase{"BossGate", {"Merchant", "Boss", "BossTrigger", "Exit"}},
        LevelCase{"Scene2", {"Merchant", "Boss", "BossTrigger", "Victory"}}),
    [](const ::testing::TestParamInfo<LevelCase>& testCase) {
        return std::string(testCase.param.scene);
    });

// The dormant champion stands beyond the arena gate, which carries the hero away the moment
// he touches it. With the gate's volume closed, grown by the hero's radius so that a body
// brushing it counts, the nearest he comes is out of reach of the farthest of his blows, the
// second skill's wave (it starts 0.8 m before him, flies 9 m and hurts 0.8 m round it, and
// the champion is 0.8 m thick); and nothing worth picking up lies beyond the gate.
TEST(BossGateLevel, TheDormantChampionIsReachedOnlyThroughTheArenaGate) {
    constexpr float kFarthestReach = 12.0f;
    ShippedGame shipped;
    ASSERT_TRUE(shipped.Open("BossGate"));
    const Collider& volume = *shipped.engine().Find("ArenaGate")->GetComponent<Collider>();
    const float hero =
        shipped.engine().FindWithTag("PlayerNinja")->GetComponent<Collider>()->radius;
    const Vec3 closed = volume.size + Vec3(2.0f * hero, 0.0f, 2.0f * hero);

    std::ifstream file(std::string(WAKEBLADE_ASSET_DIR) + "/scenes/BossGate.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string level = text.str();
    const std::string objects = "\"objects\": [";
    const std::size_t at = level.find(objects);
    ASSERT_NE(at, std::string::npos);
    level.insert(at + objects.size(),
                 R"({"name": "Gate Closed", "at": "BossTrigger", "components": {"PathBlocker":
                     {"size": [)" +
                     std::to_string(closed.x) + ", " + std::to_string(closed.y) + ", " +
                     std::to_string(closed.z) + "]}}},");
    TestGame game;
    game.UseShippedTemplates();
    game.WriteScene("BossGate", level);
    Engine& engine = game.Start("BossGate");
    game.Step();
    NavMesh* mesh = engine.system<NavigationSystem>().mesh();
    ASSERT_NE(mesh, nullptr);
    const Vec3 start = engine.Find("Markers/Start")->transform().position();

    const Vec3 champion = engine.FindWithTag("Boss")->transform().position();
    const NavPath toChampion = mesh->FindPath(start, champion);
    ASSERT_FALSE(toChampion.Empty());
    EXPECT_GT(glm::distance(toChampion.corners.back(), champion), kFarthestReach);

    engine.scene().Visit([&](GameObject& object) {
        if (object.tag() != "Pickup") return true;
        const Vec3 spot = object.transform().position();
        const NavPath path = mesh->FindPath(start, spot);
        EXPECT_TRUE(!path.Empty() && !path.partial &&
                    glm::distance(Vec2(path.corners.back().x, path.corners.back().z),
                                  Vec2(spot.x, spot.z)) < 0.5f)
            << object.name() << " lies beyond the gate";
        return true;
    });
}

// The arena's fixed spots: where the carried hero, boss and merchant are put.
TEST(Arena, TheHeroTheBossAndTheMerchantHaveTheirSpots) {
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(WAKEBLADE_ASSET_DIR).empty());
    SceneLoader loader(catalog);
    const auto result = loader.LoadScene("Scene2");
    ASSERT_TRUE(result.scene);
    const ObjectDef* markers = nullptr;
    for (const ObjectDef& root : result.scene->roots)
        if (root.name == "Markers") markers = &root;
    ASSERT_NE(markers, nullptr);
    auto at = [&](const std::string& name) {
        for (const ObjectDef& marker : markers->children)
            if (marker.name == name) return marker.position;
        return Vec3(1e9f);
    };
    EXPECT_EQ(at("Start"), Vec3(0, 0, -11));
    EXPECT_EQ(at("Boss"), Vec3(0, 0, 25));
    EXPECT_EQ(at("Merchant"), Vec3(-1, 0, -6));
}

}  // namespace
}  // namespace wb::test
