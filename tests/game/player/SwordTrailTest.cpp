#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "game/player/SwordTrail.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/WeaponTrail.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class Slashes : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteTemplate("Crescent", R"({"name": "Crescent"})");
        game.WriteScene("Level", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "components": {"AudioSource": {},
                "SwordTrail": {"hitPoint": "Hero/Sword/HitPoint", "thirdSlashEffect": "template:Crescent",
                    "thirdSlashPoint": "Hero", "slashOneSound": "sound:SwordSlash1",
                    "thirdSlashEffectSound": "sound:SkillCast1"}},
             "children": [{"name": "Sword", "tag": "Sword", "components": {"WeaponTrail": {}}, "children": [
                 {"name": "HitPoint", "active": false, "components": {"AttackCol": {
                     "hitLayers": ["Enemy"], "hitRadius": 1, "hitPoint": "Hero/Sword/HitPoint", "damage": 10}}}]}]},
            {"name": "Grunt", "layer": "Enemy", "components": {"Collider": {"shape": "capsule", "radius": 0.5},
                "EnemyHealth": {"maxHealth": 100, "realHealth": 100}}}]})");
        game.Start("Level");
        game.Step();
    }
    SwordTrail& trail() { return game.Get<SwordTrail>("Hero"); }
    bool Emitting() { return game.Get<WeaponTrail>("Hero/Sword").emit; }
    bool HitPointOn() { return game.Object("Hero/Sword/HitPoint").activeSelf(); }
    TestGame game;
};

TEST_F(Slashes, TheSwordHurtsOnlyBetweenASlashsStartAndEndEvents) {
    EnemyHealth& grunt = game.Get<EnemyHealth>("Grunt");
    game.Step(3);
    EXPECT_EQ(grunt.realHealth, 100.0f);
    trail().SlashOneWeaponTrailStart(true);
    EXPECT_TRUE(Emitting());
    EXPECT_TRUE(HitPointOn());
    EXPECT_TRUE(game.Get<AudioSource>("Hero").isPlaying());
    game.Step(2);
    EXPECT_LT(grunt.realHealth, 100.0f);
    trail().SlashOneWeaponTrailEnd(true);
    EXPECT_FALSE(Emitting());
    const float afterSlash = grunt.realHealth;
    game.Step(3);
    EXPECT_EQ(grunt.realHealth, afterSlash);
}

TEST_F(Slashes, EventsWithAFalseFlagChangeNothing) {
    trail().SlashTwoWeaponTrailStart(false);
    trail().SlashThreeEffect(false);
    trail().PlayerDeadSound(false);
    EXPECT_FALSE(Emitting());
    EXPECT_FALSE(HitPointOn());
    game.Step();
    EXPECT_FALSE(game.Get<AudioSource>("Hero").isPlaying());
    EXPECT_EQ(game.engine().Find("Crescent"), nullptr);
}

TEST_F(Slashes, TheThirdSlashLeavesItsEffectAtItsPoint) {
    trail().SlashThreeEffect(true);
    ASSERT_NE(game.engine().Find("Crescent"), nullptr);
    EXPECT_TRUE(game.Get<AudioSource>("Hero").isPlaying());
}

}  // namespace
}  // namespace wb::test
