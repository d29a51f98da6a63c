/*
 * Checks what the slash events of the attack animation do to the sword: they switch the blade's
 * trail and its hit point, play a sound and leave an effect. No animation runs here; the tests
 * call the event methods on the component directly and step frames where the hit point needs time
 * to find an enemy. The events carry a flag, and a test shows for three of them that false leaves
 * everything as it was.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "game/player/SwordTrail.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/WeaponTrail.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class Slashes : public ::testing::Test {
  protected:
    // Hero, hit point and enemy share one position, so the enemy is in reach from the first frame
    // and only the inactive hit point keeps it unhurt. The turns of 30 degrees on the hero and 20
    // on the effect point make local and world pose differ, which the effect test needs.
    void SetUp() override {
        game.WriteTemplate("Crescent", R"({"name": "Crescent"})");
        game.WriteScene("Level", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "position": [2, 0, -1], "rotation": [0, 30, 0],
             "components": {"AudioSource": {},
                "SwordTrail": {"hitPoint": "Hero/Sword/HitPoint", "thirdSlashEffect": "template:Crescent",
                    "thirdSlashPoint": "Hero/EffectPoint", "slashOneSound": "sound:SwordSlash1",
                    "slashTwoSound": "sound:SwordSlash2", "slashThreeSound": "sound:SwordSlash3",
                    "thirdSlashEffectSound": "sound:SkillCast1"}},
             "children": [{"name": "EffectPoint", "position": [0.5, 1, 1.5], "rotation": [0, 0, 20]},
                 {"name": "Sword", "tag": "Sword", "components": {"WeaponTrail": {}}, "children": [
                 {"name": "HitPoint", "active": false, "components": {"AttackCol": {
                     "hitLayers": ["Enemy"], "hitRadius": 1, "hitPoint": "Hero/Sword/HitPoint", "damage": 10}}}]}]},
            {"name": "Grunt", "layer": "Enemy", "position": [2, 0, -1], "components": {"Collider": {"shape": "capsule", "radius": 0.5},
                "EnemyHealth": {"maxHealth": 100, "realHealth": 100}}}]})");
        game.Start("Level");
        game.Step();
    }
    SwordTrail& trail() { return game.Get<SwordTrail>("Hero"); }
    bool Emitting() { return game.Get<WeaponTrail>("Hero/Sword").emit; }
    bool HitPointOn() { return game.Object("Hero/Sword/HitPoint").activeSelf(); }
    // The names of the clips sounding now.
    std::vector<std::string> Sounding() {
        std::vector<std::string> names;
        for (const Voice& voice : game.engine().system<AudioSystem>().ActiveVoices())
            names.push_back(voice.clip->name);
        return names;
    }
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
    // The loss is only compared with the full 100, so the number of hits in two frames does not
    // matter.
    EXPECT_LT(grunt.realHealth, 100.0f);
    trail().SlashOneWeaponTrailEnd(true);
    EXPECT_FALSE(Emitting());
    // Taken right after the end event and before the next frame, so a later hit would show as a
    // difference.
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

TEST_F(Slashes, TheThirdSlashLeavesItsEffectAtItsPointWithItsSound) {
    trail().SlashThreeEffect(true);
    GameObject* crescent = game.engine().Find("Crescent");
    ASSERT_NE(crescent, nullptr);
    const Transform& point = game.Object("Hero/EffectPoint").transform();
    EXPECT_LT(glm::length(crescent->transform().position() - point.position()), 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(crescent->transform().rotation(), point.rotation())), 1.0f,
                1e-5f);
    EXPECT_EQ(Sounding(), std::vector<std::string>{"SkillCast1"});
}

TEST_F(Slashes, EachSlashPlaysItsOwnSound) {
    using Event = void (SwordTrail::*)(bool);
    const std::pair<Event, const char*> slashes[] = {
        {&SwordTrail::SlashOneWeaponTrailStart, "SwordSlash1"},
        {&SwordTrail::SlashTwoWeaponTrailStart, "SwordSlash2"},
        {&SwordTrail::SlashThreeWeaponTrailStart, "SwordSlash3"}};
    for (const auto& [start, sound] : slashes) {
        SCOPED_TRACE(sound);
        // The sound of the round before is silenced first, so that the list below can hold only
        // the new one.
        game.Get<AudioSource>("Hero").Stop();
        (trail().*start)(true);
        EXPECT_EQ(Sounding(), std::vector<std::string>{sound});
        trail().SlashOneWeaponTrailEnd(true);
    }
}

}  // namespace
}  // namespace wb::test
