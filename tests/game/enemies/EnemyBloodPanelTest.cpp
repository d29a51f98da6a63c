/*
 * Checks the health bar that an enemy's panel creates from a template: where it stands, which way
 * it faces, how full it is and when it disappears. The fixture loads a level with a camera, a
 * decoy enemy and a grunt that owns the panel, and the tests reach the bar through the panel's
 * healthBar reference. Changes to the grunt's position or health are followed by a step before the
 * bar is read, since it catches up during the frame. A separate test builds its own game for each
 * order of components.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyBloodPanel.h"
#include "game/enemies/EnemyHealth.h"
#include "platform/ui/Sprite.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class HealthBars : public ::testing::Test {
  protected:
    void SetUp() override {
        // The template's sprite starts at a fill of 0.2, so a bar that reads 1.0 must have been
        // filled by the game code.
        game.WriteTemplate("Bar",
                           R"({"name": "Bar", "components": {"UiRect": {"width": 100, "height": 14},
            "Sprite": {"shape": "roundrect", "fillAmount": 0.2}, "EnemyBloodUI": {}}})");
        // The decoy carries the same tag and its own full health and comes first in the scene. A
        // bar that looked up its enemy by tag could end up showing the decoy's health.
        game.WriteScene("Level", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "rotation": [40, -45, 0]},
            {"name": "Decoy", "tag": "Enemy", "components": {"EnemyHealth": {"maxHealth": 100, "realHealth": 100}}},
            {"name": "Grunt", "tag": "Enemy", "position": [3, 0, 1], "rotation": [0, 120, 0], "components": {
                "Collider": {"shape": "capsule", "radius": 0.5, "height": 2.0, "center": [0, 1, 0]},
                "EnemyHealth": {"maxHealth": 100, "realHealth": 100},
                "EnemyBloodPanel": {"barOffsetX": 0.1, "barOffsetY": 0.3, "barOffsetZ": -0.2, "barTemplate": "template:Bar"}}}]})");
        game.Start("Level");
    }
    EnemyBloodPanel& panel() { return game.Get<EnemyBloodPanel>("Grunt"); }
    TestGame game;
};

TEST_F(HealthBars, TheBarStartsFullAboveTheColliderFacingTheCamera) {
    ASSERT_TRUE(panel().healthBar);
    GameObject& bar = *panel().healthBar;
    EXPECT_EQ(bar.GetComponent<Sprite>()->fillAmount, 1.0f);
    EXPECT_EQ(bar.transform().localScale(), Vec3(0.015f, 0.015f, 0.01f));
    EXPECT_FLOAT_EQ(panel().colliderHeight, 2.0f);
    game.Step();
    // The expected place is the grunt's position plus the offsets, with the collider's height
    // added to y: 5 + 0.1, 0 + 2.0 + 0.3 and -2 - 0.2. The grunt is turned by 120 degrees, yet the
    // offsets stay along the world's axes.
    game.Object("Grunt").transform().SetPosition({5, 0, -2});
    game.Step();
    const Vec3 p = bar.transform().position();
    EXPECT_NEAR(p.x, 5.1f, 1e-4f);
    EXPECT_NEAR(p.y, 2.3f, 1e-4f);
    EXPECT_NEAR(p.z, -2.2f, 1e-4f);
    const Quat camera = game.Object("Main Camera").transform().rotation();
    // A quaternion and its negative describe the same rotation, so the dot product may come out as
    // 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(bar.transform().rotation(), camera)), 1.0f, 1e-5f);
}

TEST_F(HealthBars, TheBarShowsItsOwnEnemysHealthAndGoesWithIt) {
    // The reference is taken while the grunt lives, because the panel goes with him; it turns
    // false once the bar is destroyed.
    Ref<GameObject> bar = panel().healthBar;
    game.Step();
    game.Get<EnemyHealth>("Grunt").EnemyTakeBlood(40);
    game.Step();
    EXPECT_FLOAT_EQ(bar->GetComponent<Sprite>()->fillAmount, 0.6f);
    game.engine().Destroy(game.Object("Grunt"));
    game.Step();
    EXPECT_FALSE(bar);
}

TEST(HealthBarPlacement, TheBarSitsAboveTheColliderWhateverTheOrderOfTheComponents) {
    constexpr const char* kCollider =
        R"("Collider": {"shape": "capsule", "radius": 0.5, "height": 2.0, "center": [0, 1, 0]})";
    constexpr const char* kPanel =
        R"("EnemyBloodPanel": {"barOffsetY": 0.3, "barTemplate": "template:Bar"})";
    for (bool panelFirst : {false, true}) {
        SCOPED_TRACE(panelFirst ? "panel listed first" : "collider listed first");
        // A new game for each order keeps the first run's objects and bar out of the second.
        TestGame game;
        game.WriteTemplate("Bar", R"({"name": "Bar", "components": {"EnemyBloodUI": {}}})");
        const std::string components = panelFirst ? std::string(kPanel) + ", " + kCollider
                                                  : std::string(kCollider) + ", " + kPanel;
        game.WriteScene("Level", R"({"objects": [{"name": "Grunt", "tag": "Enemy", "components": {
            "EnemyHealth": {"maxHealth": 100, "realHealth": 100}, )" +
                                     components + "}}]}");
        game.Start("Level");
        game.Step(2);
        EXPECT_FLOAT_EQ(game.Get<EnemyBloodPanel>("Grunt").colliderHeight, 2.0f);
        EXPECT_NEAR(game.Get<EnemyBloodPanel>("Grunt").healthBar->transform().position().y, 2.3f,
                    1e-4f);
    }
}

}  // namespace
}  // namespace wb::test
