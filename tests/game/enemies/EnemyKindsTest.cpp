#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "platform/animation/Animator.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Every enemy template the game ships, by name.
std::vector<std::string> EnemyKinds() {
    std::vector<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(WAKEBLADE_ASSET_DIR) / "templates")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("\"EnemyHealth\"") != std::string::npos) {
            kinds.push_back(entry.path().stem().string());
        }
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// The tallest a figure's drawn parts reach above its feet.
float TopOfParts(const Transform& part, float feet) {
    float top = part.position().y - feet;
    for (const Transform* child : part.children()) top = std::max(top, TopOfParts(*child, feet));
    return top;
}
float TopOfParts(GameObject& enemy) {
    return TopOfParts(enemy.transform(), enemy.transform().position().y);
}

TEST(EnemyKinds, EveryKindFallsAndLiesInItsDeadPoseUntilItIsRemoved) {
    const std::vector<std::string> kinds = EnemyKinds();
    ASSERT_FALSE(kinds.empty());
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        TestGame game;
        game.UseShippedTemplates();
        game.WriteScene("Field", R"({"objects": [
            {"name": "Floor", "components": {"WalkableArea": {"size": [20, 0, 20]}}},
            {"name": "Spot"},
            {"name": "Hero", "tag": "PlayerNinja", "position": [9, 0, 9], "components": {
                "PlayerHealth": {"playerHealth": 100, "realHealth": 100}}},
            {"name": "Foe", "template": ")" +
                                     kind +
                                     R"(", "components": {"EnemyAI": {"waypoints": ["Spot"]}}}]})");
        game.Start("Field");
        game.Step(5);
        GameObject& foe = *game.engine().FindWithTag("Enemy");
        Ref<GameObject> alive(foe);
        const float standing = TopOfParts(foe);
        foe.GetComponent<EnemyHealth>()->EnemyTakeBlood(1e6f);
        game.Step(60);
        Animator& animator = *foe.GetComponent<Animator>();
        EXPECT_TRUE(animator.IsPlaying("Base Layer.Dying"));
        EXPECT_LT(TopOfParts(foe), standing * 0.6f);  // lying, not standing upright
        game.Step(58);
        ASSERT_TRUE(alive);
        EXPECT_TRUE(animator.IsPlaying("Base Layer.Dying"));
        EXPECT_LT(TopOfParts(foe), standing * 0.6f);
        game.Step(3);
        EXPECT_FALSE(alive);
    }
}

TEST(EnemyKinds, EveryKindSwingsAtAHeroInReachThroughEachOfItsAttackVolumes) {
    for (const std::string& kind : EnemyKinds()) {
        SCOPED_TRACE(kind);
        TestGame game;
        game.UseShippedTemplates();
        game.WriteScene("Field", R"({"objects": [
            {"name": "Floor", "components": {"WalkableArea": {"size": [20, 0, 20]}}},
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, 1.6], "components": {
                "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
                "PlayerHealth": {"playerHealth": 100, "realHealth": 100}}},
            {"name": "Foe", "template": ")" +
                                     kind +
                                     R"(", "components": {"EnemyAI": {"waypoints": ["Hero"]}}}]})");
        game.Start("Field");
        EnemyHealth& foe = *game.engine().FindWithTag("Enemy")->GetComponent<EnemyHealth>();
        bool opened[2] = {false, false};
        for (int i = 0; i < 150; ++i) {
            game.Step();
            game.Object("Hero").transform().SetPosition({0, 0, 1.6f});  // kept in reach
            opened[0] = opened[0] || (foe.attackVolumeOne && foe.attackVolumeOne->activeSelf());
            opened[1] = opened[1] || (foe.attackVolumeTwo && foe.attackVolumeTwo->activeSelf());
        }
        EXPECT_TRUE(opened[0]);
        EXPECT_EQ(opened[1], static_cast<bool>(foe.attackVolumeTwo));
        EXPECT_LT(game.Get<PlayerHealth>("Hero").realHealth, 100.0f);
    }
}

}  // namespace
}  // namespace wb::test
