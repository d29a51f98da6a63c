/*
 * Plays a grunt's attack animation against a hero in reach and checks what its hit volume costs
 * him, frame by frame. Arena writes the scene, and the fixture starts it and raises the Attack
 * flag. Each test then steps the game and reads two things: whether the Club object is active and
 * how much realHealth the hero has left. Start has to run before the accessors, which look their
 * objects up in the running scene.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "platform/animation/Animator.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A grunt on the shipped controller that swings at a hero within its reach; its swing
// opens the attack volume in front of it. The hero may carry a second solid collider.
std::string Arena(bool heroHasShield) {
    // The text begins with a comma because it continues the hero's object after "components"; the
    // empty string leaves that object valid JSON without a child.
    const std::string shield =
        heroHasShield
            ? R"(, "children": [{"name": "Shield", "layer": "Player", "position": [0, 1, 0.3],
            "components": {"Collider": {"shape": "sphere", "radius": 0.3}}}])"
            : "";
    return R"({"objects": [
    {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, 1.8], "components": {
        "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
        "Collider#sense": {"shape": "sphere", "radius": 1.0, "isTrigger": true},
        "PlayerHealth": {"playerHealth": 100, "realHealth": 100}})" +
           shield + R"(},
    {"name": "Grunt", "tag": "Enemy", "layer": "Enemy", "components": {
        "Animator": {"controller": "Grunt", "applyRootMotion": false},
        "EnemyHealth": {"maxHealth": 100, "realHealth": 100, "attackVolumeOne": "Grunt/Club"},
        "EnemyAnimationEvent": {"attackVolumeOne": "Grunt/Club", "attackEffect": "template:Flash"}},
     "children": [{"name": "Club", "active": false, "position": [0, 1, 1.2], "components": {
        "EnemyAttackCol": {"hitMask": ["Player"], "hitRadius": 0.8, "hitPoint": "Grunt/Club", "damage": -2}}}]}
]})";
}

class EnemyAttacks : public ::testing::Test {
  protected:
    void Start(bool heroHasShield = false) {
        game.UseShippedController("Grunt");
        game.WriteTemplate("Flash", R"({"name": "Flash"})");
        game.WriteScene("Arena", Arena(heroHasShield));
        game.Start("Arena");
        // The scene gives the grunt no AI component, so the test raises the flag itself, once the
        // Animator exists.
        grunt().SetBool("Attack", true);
    }
    Animator& grunt() { return game.Get<Animator>("Grunt"); }
    GameObject& club() { return game.Object("Grunt/Club"); }
    float heroHealth() { return game.Get<PlayerHealth>("Hero").realHealth; }
    // Frames of one swing's window, and what the hero lost over the swing.
    std::pair<int, float> OneSwing() {
        const float before = heroHealth();
        int open = 0;
        for (int i = 0; i < 63; ++i) {  // the clip is 1.05 s
            game.Step();
            // The bool adds 0 or 1, read after the step, so a frame counts when the club is still
            // active at its end.
            open += club().activeSelf();
        }
        return {open, before - heroHealth()};
    }
    TestGame game;
};

TEST_F(EnemyAttacks, AWindowOfNFramesCostsTheHeroNTimesTheDamagePerSolidCollider) {
    for (const bool shield : {false, true}) {
        SCOPED_TRACE(shield);
        Start(shield);
        const auto [frames, lost] = OneSwing();
        // Without this floor, a window that never opened would pass the next check as 0 == 0.
        EXPECT_GE(frames, 8);
        // For example, 8 open frames at damage -2 cost 16 health, or 32 with the shield.
        EXPECT_FLOAT_EQ(lost, frames * 2.0f * (shield ? 2 : 1));  // the trigger never counts
        EXPECT_FALSE(club().activeSelf());
    }
}

TEST_F(EnemyAttacks, TheAttackEffectComesWhereTheVolumeIsAndNothingHurtsWhileTimeStands) {
    Start();
    int flashes = 0;
    // The loop stops in the frame the flash first appears, so its position is compared with the
    // club's in that same frame.
    for (int i = 0; i < 40 && !flashes; ++i) {
        game.Step();
        game.engine().scene().Visit([&](GameObject& o) {
            if (o.name() == "Flash") {
                ++flashes;
                EXPECT_EQ(o.transform().position(), club().transform().position());
            }
            return true;
        });
    }
    EXPECT_EQ(flashes, 1);
    // The frozen part would prove nothing with the volume closed.
    ASSERT_TRUE(club().activeSelf());
    const float before = heroHealth();
    game.engine().time().SetTimeScale(0.0f);
    game.Step(30);
    EXPECT_TRUE(club().activeSelf());  // frozen open
    EXPECT_EQ(heroHealth(), before);
}

TEST_F(EnemyAttacks, AnEnemyKilledJustBeforeItsWindowOpensHurtsNobodyFromThen) {
    Start();
    // Step until the next frame's animation would cross the window's opening event.
    const float open = 0.33f / 0.9f;
    // The window opens at 0.33 / 0.9, about 0.367, and one frame adds about 0.019, so the loop
    // ends at the first frame at or past about 0.348.
    while (!(grunt().IsPlaying("Base Layer.Attack") &&
             grunt().normalizedTime() + (1.0f / 60.0f) / 0.9f >= open)) {
        game.Step();
    }
    ASSERT_FALSE(club().activeSelf());
    // 500 against a health of 100 is sure to kill.
    game.Get<EnemyHealth>("Grunt").EnemyTakeBlood(500);
    const float health = heroHealth();
    for (int i = 0; i < 100; ++i) {
        game.Step();
        EXPECT_FALSE(club().activeSelf());
        EXPECT_EQ(heroHealth(), health);
    }
    EXPECT_TRUE(grunt().IsPlaying("Base Layer.Dying"));
}

}  // namespace
}  // namespace wb::test
