/*
 * Follows a moving fire that chases the hero, burns him on contact and turns to a resting place
 * once he is dead. The fixture puts the hero 6 units ahead along z and the rest 6 units to the
 * side, so the two goals lie in clearly different directions. Both tests derive their numbers from
 * a speed of 3 units a second at 60 frames a second, which is 0.05 per frame.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerHealth.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class FireTrap : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteScene("Hall", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, 6], "components": {
                "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
                "PlayerHealth": {"playerHealth": 100, "realHealth": 100}}},
            {"name": "Rest", "position": [-6, 0, 0]},
            {"name": "Fire", "components": {"FireStep": {"hitMask": ["Player"], "hitRadius": 0.5,
                "hitPoint": "Fire", "damage": -0.5, "restTarget": "Rest", "followSpeed": 3}}}]})");
        game.Start("Hall");
    }
    Transform& fire() { return game.Object("Fire").transform(); }
    PlayerHealth& hero() { return game.Get<PlayerHealth>("Hero"); }
    TestGame game;
};

TEST_F(FireTrap, ItRunsAtTheHeroAndBurnsHimInEveryFrameOfContact) {
    // One second at speed 3 brings the fire to z 3. Its hit radius reaches 3.5 there, still short
    // of the hero's capsule, which begins at 5.65.
    game.Step(60);
    EXPECT_NEAR(fire().position().z, 3.0f, 1e-3f);
    EXPECT_EQ(hero().realHealth, 100.0f);
    int burning = 0;
    for (int i = 0; i < 60; ++i) {
        const float before = hero().realHealth;
        game.Step();
        burning += hero().realHealth < before;
    }
    EXPECT_GT(burning, 0);
    // The loss must match the count of burning frames: ten of them would leave 95.
    EXPECT_FLOAT_EQ(hero().realHealth, 100.0f - 0.5f * burning);
    // Standing still, it burns nobody and goes nowhere.
    game.engine().time().SetTimeScale(0.0f);
    const Vec3 frozen = fire().position();
    const float health = hero().realHealth;
    game.Step(20);
    EXPECT_EQ(fire().position(), frozen);
    EXPECT_EQ(hero().realHealth, health);
}

TEST_F(FireTrap, FromTheFrameTheHeroIsDeadItHeadsForItsRestAndNeverStops) {
    game.Step(10);
    // Negative amounts take health away, and 500 is far more than the hero's 100.
    hero().TakeBlood(-500);
    game.Step();
    const Vec3 toRest = glm::normalize(Vec3(-6, 0, 0) - fire().position());
    EXPECT_GT(glm::dot(fire().forward(), toRest), 0.9999f);
    // The rest is about 6 units away, or some 120 frames, so half of the 240 frames are spent
    // around it. As the fire keeps moving, it can be found up to one frame's travel, 0.05, from
    // the spot.
    game.Step(240);  // long enough to reach it and pass through more than once
    EXPECT_LT(glm::distance(fire().position(), Vec3(-6, 0, 0)), 3.0f / 60.0f + 1e-3f);
    const Vec3 before = fire().position();
    game.Step();
    EXPECT_NEAR(glm::distance(fire().position(), before), 3.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace wb::test
