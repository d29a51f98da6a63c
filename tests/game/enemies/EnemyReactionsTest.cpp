/*
 * Checks which animator flags and attack volumes change when an enemy is hurt, and in which frame.
 * SetUp brings a grunt into its attack state, and each test then calls EnemyTakeBlood and looks at
 * the flags either at once or after single steps. The order matters: a flag is raised by the blow,
 * the animator takes it up in the next frame, and it is cleared in the one after so that the state
 * plays once.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "platform/animation/Animator.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class EnemyReactions : public ::testing::Test {
  protected:
    void SetUp() override {
        game.UseShippedController("Grunt");
        // Claw and Tail start out active, so finding them inactive later shows that the death
        // switched them off.
        game.WriteScene("Level", R"({"objects": [
            {"name": "Grunt", "tag": "Enemy", "components": {
                "Animator": {"controller": "Grunt"},
                "EnemyHealth": {"maxHealth": 100, "realHealth": 100,
                    "attackVolumeOne": "Grunt/Claw", "attackVolumeTwo": "Grunt/Tail"}},
             "children": [{"name": "Claw"}, {"name": "Tail"}]}]})");
        game.Start("Level");
        game.Step();
        animator().SetBool("Attack", true);
        game.Step();
    }
    Animator& animator() { return game.Get<Animator>("Grunt"); }
    EnemyHealth& health() { return game.Get<EnemyHealth>("Grunt"); }
    TestGame game;
};

TEST_F(EnemyReactions, AHitStopsTheAttackPlaysHitOnceAndClearsItsFlag) {
    ASSERT_TRUE(animator().IsPlaying("Base Layer.Attack"));
    health().EnemyTakeBlood(10);
    game.Step();
    EXPECT_FALSE(animator().GetBool("Attack"));
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Hit"));
    game.Step();
    EXPECT_FALSE(animator().GetBool("BeAttacked"));  // so the hit plays once
    EXPECT_FALSE(animator().GetBool("Dead"));
    // A blow that leaves the enemy alive does not switch the volume off here, in contrast to the
    // killing blow in the next test.
    EXPECT_TRUE(game.Object("Grunt/Claw").activeSelf());
}

TEST_F(EnemyReactions, DeathPlaysDyingOnceAndSwitchesBothAttackVolumesOff) {
    health().EnemyTakeBlood(10);
    game.Step();
    ASSERT_TRUE(animator().GetBool("BeAttacked"));  // its hit reaction is under way
    // The first blow left 90 health, so 150 kills. The checks that follow run before any step,
    // which means that the call itself must set the flags and switch off the volumes.
    health().EnemyTakeBlood(150);
    EXPECT_TRUE(animator().GetBool("Dead"));
    EXPECT_FALSE(game.Object("Grunt/Claw").activeSelf());
    EXPECT_FALSE(game.Object("Grunt/Tail").activeSelf());
    EXPECT_FALSE(animator().GetBool("BeAttacked"));  // death wins over the hit
    game.Step();
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Dying"));
    game.Step();
    EXPECT_FALSE(animator().GetBool("Dead"));  // so dying plays once
    game.Step(60);  // the killing blow's hit reaction never interrupts dying
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Dying"));
}

}  // namespace
}  // namespace wb::test
