#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/navigation/NavMesh.h"
#include "platform/world/NavigationSystem.h"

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
    void SetUp() override {
        std::random_device seed;
        saves_ =
            std::filesystem::temp_directory_path() / ("wakeblade-levels-" + std::to_string(seed()));
        EngineConfig config;
        config.assetRoot = WAKEBLADE_ASSET_DIR;
        config.saveFolder = saves_;
        config.echoConsole = false;
        engine_ = std::make_unique<Engine>(config);
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(saves_);
    }

    std::filesystem::path saves_;
    std::unique_ptr<Engine> engine_;
};

TEST_P(Level, LoadsWithoutAWarningAndHoldsItsStartCameraAndSpots) {
    const LevelCase& level = GetParam();
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.Load(WAKEBLADE_ASSET_DIR).empty());
    SceneLoader loader(catalog);
    const SceneLoader::SceneResult result = loader.LoadScene(level.scene);
    for (const std::string& problem : result.errors) ADD_FAILURE() << problem;
    for (const std::string& problem : result.warnings) ADD_FAILURE() << problem;

    ASSERT_TRUE(engine_->scenes().OpenNow(level.scene));
    engine_->Tick();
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

// Every spot the level marks and every pickup lies on the floor, reachable on foot from
// the start: nothing stands inside a wall or behind one. (Gates are not built yet, so
// their doorways are open.)
TEST_P(Level, EverySpotAndPickupIsReachableFromTheStart) {
    ASSERT_TRUE(engine_->scenes().OpenNow(GetParam().scene));
    engine_->Tick();
    NavMesh* mesh = engine_->system<NavigationSystem>().mesh();
    ASSERT_NE(mesh, nullptr);
    const Vec3 start = engine_->Find("Markers/Start")->transform().position();

    std::vector<GameObject*> targets;
    for (Transform* marker : engine_->Find("Markers")->transform().children())
        targets.push_back(&marker->gameObject());
    engine_->scene().Visit([&](GameObject& object) {
        if (object.tag() == "Pickup") targets.push_back(&object);
        return true;
    });
    EXPECT_GT(targets.size(), 3u);
    for (GameObject* target : targets) {
        const Vec3 spot = target->transform().position();
        const NavPath path = mesh->FindPath(start, spot);
        ASSERT_FALSE(path.Empty()) << target->name() << " is not on the floor";
        const Vec3 end = path.corners.back();
        EXPECT_FALSE(path.partial) << target->name() << " cannot be reached";
        EXPECT_LT(glm::distance(Vec2(end.x, end.z), Vec2(spot.x, spot.z)), 0.5f)
            << target->name() << " stands too close to a wall";
    }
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
