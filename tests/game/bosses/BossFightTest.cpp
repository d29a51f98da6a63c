/*
 * Runs small arenas, frame by frame, to check how the two opponents wake, choose their attacks by
 * distance, hurt the hero and take damage. Most tests share a fixture that writes the controller,
 * templates and scene for one kind of opponent, starts the game and then moves the hero about.
 * What the opponent decided is read from its animator's flags, and effects are counted by object
 * name. The scene must be written before the game starts, and an opponent does nothing until the
 * hero has passed its trigger. The last two tests build their own games, one from the shipped
 * templates and one with a health component alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "game/bosses/BossAI.h"
#include "game/bosses/BossHealth.h"
#include "game/bosses/BossSkill.h"
#include "game/bosses/MiniBossHealth.h"
#include "game/bosses/MiniBossSkill.h"
#include "game/player/PlayerHealth.h"
#include "platform/animation/Animator.h"
#include "platform/render/WeaponTrail.h"
#include "platform/world/Collider.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A file that cannot be opened gives an empty string here, so the trouble would only show later,
// when the game reads the copy.
std::string Shipped(const std::string& relativePath) {
    std::ifstream file(std::string(WAKEBLADE_ASSET_DIR) + "/" + relativePath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each field starts with a comma because the text is put after fields already written. The first
// is , "skill1Point1": "Foe/Ring/P1" and they run to 10.
std::string RingPoints() {
    std::string fields;
    for (int i = 1; i <= 10; ++i) {
        fields += R"(, "skill1Point)" + std::to_string(i) + R"(": "Foe/Ring/P)" +
                  std::to_string(i) + R"(")";
    }
    return fields;
}

// The objects the paths above point to: P1 to P10 at x from 1 to 10 and z 30. Names and count must
// match RingPoints. The comma comes before every child but the first, as JSON allows none at the
// end.
std::string RingChildren() {
    std::string children;
    for (int i = 1; i <= 10; ++i) {
        children += std::string(i > 1 ? ", " : "") + R"({"name": "P)" + std::to_string(i) +
                    R"(", "position": [)" + std::to_string(i) + R"(, 0, 30]})";
    }
    return children;
}

// The names in which the two opponents differ, so one test body can run for both. The skill and ai
// names also decide which extra fields the scene gets, by comparison with their text in Start.
struct Kind {
    const char* name;
    const char* tag;
    const char* ai;
    const char* skill;
    const char* start;
    const char* controller;
    const char* volume;
};
const Kind kBoss{"boss", "Boss", "BossAI", "BossSkill", "BossStartMove", "Boss", "SkillDamageCol"};
const Kind kMiniBoss{"mini-boss",         "MiniBoss", "MiniBossAI",        "MiniBossSkill",
                     "MiniBossStartMove", "MiniBoss", "MiniSkillDamageCol"};

// A hero, a sleeping opponent with the shipped controller, its start trigger and its
// description panel; the opponent's ring points lie far away so their effects touch nobody.
class BossFight : public ::testing::Test {
  protected:
    // Writes the files and runs the first frame. The panel is given only to BossAI, so withPanel
    // changes nothing for the mini-boss. Whatever is passed as extraOnFoe must begin with a comma,
    // since it follows the last component.
    void Start(const Kind& kind, bool withPanel = true, const std::string& extraOnFoe = "") {
        game().WriteFile("animation/" + std::string(kind.controller) + ".json",
                         Shipped("animation/" + std::string(kind.controller) + ".json"));
        game().WriteTemplate("Flame", R"({"name": "Flame"})");
        game().WriteTemplate("Blast", R"({"name": "Blast"})");
        game().WriteTemplate("Smite", R"({"name": "Smite", "components": {"SkillDamageBoss":
            {"hitLayers": ["Boss"], "hitRadius": 1, "damage": 7}}})");
        // Damage to the hero is written as a negative number: -8 takes him from 100 to 92. The
        // component is the kind's own volume, so both are tested through the same template name.
        game().WriteTemplate("Burn",
                             R"({"name": "Burn", "components": {")" + std::string(kind.volume) +
                                 R"(": {"hitMask": ["Player"], "hitRadius": 0.5, "damage": -8}}})");
        // Only the mini-boss names its trail component outright; the boss has to manage with the
        // trailObject both are given.
        const std::string trail = std::string(kind.skill) == "MiniBossSkill"
                                      ? R"(, "weaponTrail": "Foe/Blade#WeaponTrail")"
                                      : "";
        const std::string panel = withPanel ? R"(, "descPanel": "Desc")" : "";
        const std::string ai = std::string(kind.ai) == "BossAI"
                                   ? R"("BossAI": {"enabled": false)" + panel + "}"
                                   : R"("MiniBossAI": {"enabled": false})";
        // The opponent stands at the origin, the hero starts at z -40 and the gate covers z -14 to
        // -10. Nothing touches the gate until a test moves the hero, and the opponent's AI starts
        // switched off.
        game().WriteScene(
            "Arena", R"({"objects": [
            {"name": "Desc", "active": false},
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, -40], "components": {
                "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                "PlayerHealth": {"playerHealth": 100, "realHealth": 100}}},
            {"name": "Foe", "tag": ")" +
                         std::string(kind.tag) +
                         R"(", "layer": "Boss", "components": {
                "Collider": {"shape": "capsule", "radius": 0.8, "height": 3, "center": [0, 1.5, 0]},
                "AudioSource": {}, "Animator": {"controller": ")" +
                         kind.controller + R"("},
                "BossHealth": {"bossHealth": 1000, "bossMaxHealth": 1000}, )" +
                         ai + R"(, ")" + kind.skill +
                         R"(": {"skill1Effect": "template:Flame", "skill3Effect": "template:Blast",
                    "skill3Point": "Foe", "trailObject": "Foe/Blade", "hitPoint": "Foe/Blade/HitPoint")" +
                         RingPoints() + trail + "}" + extraOnFoe + R"(},
                "children": [{"name": "Ring", "children": [)" +
                         RingChildren() + R"(]},
                    {"name": "Blade", "components": {"WeaponTrail": {}},
                     "children": [{"name": "HitPoint", "active": false}]}]},
            {"name": "Gate", "layer": "Trigger", "position": [0, 0, -12], "components": {
                "Collider": {"shape": "sphere", "radius": 2, "isTrigger": true}, ")" +
                         kind.start + R"(": {}}}]})");
        game().Start("Arena");
        game().Step();
    }
    // Puts the hero `distance` from the opponent and runs one frame.
    void HeroAt(float distance) {
        // Measured from where the opponent is now and always towards negative z, whichever way it
        // faces, so the hero may end up beside or behind it.
        const Vec3 foe = game().Object("Foe").transform().position();
        game().Object("Hero").transform().SetPosition(foe + Vec3(0.0f, 0.0f, -distance));
        game().Step();
    }
    // The gate's centre is 12 from the origin, which is inside the walking range of both kinds, so
    // a woken opponent starts with Walk set.
    void Wake() {
        game().Object("Hero").transform().SetPosition(game().Object("Gate").transform().position());
        game().Step(2);
    }
    bool Param(const char* name) { return game().Get<Animator>("Foe").GetBool(name); }
    // Objects already marked for destruction are left out, since they may stay in the scene for a
    // moment. The visitor returns true to go on to the next object.
    std::size_t Count(const std::string& name) {
        std::size_t n = 0;
        game().engine().scene().Visit([&](GameObject& o) {
            n += o.name() == name && !o.destroyPending();
            return true;
        });
        return n;
    }
    void Spawn(const std::string& name, Vec3 at) {
        auto loaded = game().engine().scenes().loader().LoadTemplate(name);
        game().engine().Instantiate(TemplateRef{loaded.definition, name}, at, kIdentityRotation);
    }
    float timeScale() { return game().engine().time().timeScale(); }
    PlayerHealth& hero() { return game().Get<PlayerHealth>("Hero"); }
    TestGame& game() { return *owned; }
    // The new game is built before the old one is destroyed, so two exist for a moment. References
    // taken from the old game are invalid afterwards.
    void Fresh() { owned = std::make_unique<TestGame>(); }
    std::unique_ptr<TestGame> owned = std::make_unique<TestGame>();
};

TEST_F(BossFight, SleepsUntilTheHeroEntersItsTriggerWhichThenFiresNoMore) {
    for (const Kind* kind : {&kBoss, &kMiniBoss}) {
        SCOPED_TRACE(kind->name);
        Fresh();
        Start(*kind);
        // At z -6 the hero is past the gate without touching it, and closer than the 7 at which an
        // awake boss opens its panel. An unchanged time scale therefore shows that it sleeps.
        HeroAt(6);  // within reach and near, but asleep
        game().Step(10);
        EXPECT_FALSE(Param("Walk"));
        EXPECT_EQ(timeScale(), 1.0f);
        Wake();
        EXPECT_TRUE(Param("Walk"));
        // With its collider off the gate cannot be entered again, so the opponent is woken only
        // once.
        EXPECT_FALSE(game().Object("Gate").GetComponent<Collider>()->enabled());
    }
}

// One distance and the flags expected there; in the table below exactly one flag is true in each
// row.
struct Band {
    const Kind* kind;
    float distance;
    bool walk, ring, swing, close;
};

// Found by GoogleTest through the argument's type; without it a failing case would show the
// struct's raw bytes.
void PrintTo(const Band& band, std::ostream* out) {
    *out << band.kind->name << " at " << band.distance;
}

class Bands : public BossFight, public ::testing::WithParamInterface<Band> {};

TEST_P(Bands, TheDistanceChoosesTheAnimation) {
    const Band& band = GetParam();
    Start(*band.kind, /*withPanel=*/false);
    Wake();
    HeroAt(20);  // out of range: what was written stays
    HeroAt(band.distance);
    EXPECT_EQ(Param("Walk"), band.walk);
    EXPECT_EQ(Param("Skill1"), band.ring);
    EXPECT_EQ(Param("Skill2"), band.swing);
    EXPECT_EQ(Param("Skill3"), band.close);
    EXPECT_EQ(timeScale(), 1.0f);  // without a panel nothing touches time
}

// The rows pin the edges. The boss still walks at 5.01 but sets off the ring at exactly 5; the
// mini-boss walks at 4 and uses the ring at 3. Both swing at exactly 2.5, and both strike close at
// 0.5. At 15 nothing is decided any more.
INSTANTIATE_TEST_SUITE_P(Distances, Bands,
                         ::testing::Values(Band{&kBoss, 15, true, false, false,
                                                false},  // unchanged: the walk from the trigger
                                           Band{&kBoss, 14.9f, true, false, false, false},
                                           Band{&kBoss, 5.01f, true, false, false, false},
                                           Band{&kBoss, 5, false, true, false, false},
                                           Band{&kBoss, 2.5f, false, false, true, false},
                                           Band{&kBoss, 0.5f, false, false, false, true},
                                           Band{&kMiniBoss, 15, true, false, false, false},
                                           Band{&kMiniBoss, 4, true, false, false, false},
                                           Band{&kMiniBoss, 3, false, true, false, false},
                                           Band{&kMiniBoss, 2.6f, false, true, false, false},
                                           Band{&kMiniBoss, 2.5f, false, false, true, false},
                                           Band{&kMiniBoss, 1.5f, false, false, true, false},
                                           Band{&kMiniBoss, 0.5f, false, false, false, true}),
                         [](const auto& testCase) {
                             // GoogleTest allows only letters, digits and underscores in a name,
                             // so the distance is written in hundredths: the boss at 2.5 becomes
                             // BossAt250. Rows less than a hundredth apart could collide.
                             std::string name =
                                 std::string(testCase.param.kind->tag) + "At" +
                                 std::to_string(static_cast<int>(testCase.param.distance * 100));
                             return name;
                         });

class EitherBoss : public BossFight, public ::testing::WithParamInterface<const Kind*> {};

TEST_P(EitherBoss, FacesTheHeroWhileAliveAndStopsEverythingOnceTheHeroIsDead) {
    Start(*GetParam(), /*withPanel=*/false);
    Wake();
    game().Object("Hero").transform().SetPosition({6, 0, 0});
    game().Step();
    // Above 0.99 means turned to within about 8 degrees of the hero, who stands towards positive
    // x.
    EXPECT_GT(game().Object("Foe").transform().forward().x, 0.99f);
    // Set directly, without a hit. At 2 a living hero would bring on the swing, so the cleared
    // flags can only come from his death.
    hero().realHealth = 0;
    HeroAt(2);
    EXPECT_FALSE(Param("Walk") || Param("Skill1") || Param("Skill2") || Param("Skill3"));
}

// Past its engage range an opponent keeps doing what it did: it neither walks after the
// hero nor strikes.
TEST_P(EitherBoss, BeyondItsRangeKeepsWhatItWasDoing) {
    Start(*GetParam(), /*withPanel=*/false);
    Wake();
    // Starts from the swing, so an opponent that fell back to walking or idling out of range would
    // be noticed.
    HeroAt(2);
    const bool walk = Param("Walk"), swing = Param("Skill2"), close = Param("Skill3");
    for (float distance : {15.5f, 17.0f, 19.5f}) {
        HeroAt(distance);
        EXPECT_EQ(Param("Walk"), walk) << distance;
        EXPECT_EQ(Param("Skill2"), swing) << distance;
        EXPECT_EQ(Param("Skill3"), close) << distance;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EitherBoss, ::testing::Values(&kBoss, &kMiniBoss),
                         [](const ::testing::TestParamInfo<const Kind*>& testCase) {
                             return std::string(testCase.param->ai);
                         });

TEST_F(BossFight, TheDescriptionHoldsTheGameOnceAndAPauseAfterItsCloseHolds) {
    Start(kBoss);
    Wake();
    // At exactly 7 nothing happens and at 6.99 the panel opens, so the limit itself is excluded.
    HeroAt(7);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(game().Object("Desc").activeSelf());
    HeroAt(6.99f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(game().Object("Desc").activeSelf());
    // The panel's close button.
    game().Get<BossAI>("Foe").descClosed = true;
    game().engine().Destroy(game().Object("Desc"));
    game().Step();
    EXPECT_EQ(timeScale(), 1.0f);
    // The pause button, later in the fight.
    game().engine().time().SetTimeScale(0.0f);
    // The hero is still within the panel's range and the flag is still set. An AI that set the
    // time scale back to 1 in every frame after the closing would undo the pause here.
    game().Step(30);
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(BossFight, TheRingGoesOffAtTenPointsAndAgainOneSecondLater) {
    for (const Kind* kind : {&kBoss, &kMiniBoss}) {
        SCOPED_TRACE(kind->name);
        Fresh();
        Start(*kind, /*withPanel=*/false);
        Wake();
        HeroAt(2.8f);  // the ring band of both
        int frames = 0;
        while (Count("Flame") == 0 && frames++ < 180) game().Step();
        EXPECT_EQ(Count("Flame"), 10u);
        // The Flame template has no component that would remove it, so the effects add up. After
        // 59 frames there are still ten, and the 60th brings the second ten.
        game().Step(59);
        EXPECT_EQ(Count("Flame"), 10u);
        game().Step();
        EXPECT_EQ(Count("Flame"), 20u);
    }
}

TEST_F(BossFight, TheSwingEventsSwitchTheTrailAndTheWeaponsHitObject) {
    for (const Kind* kind : {&kBoss, &kMiniBoss}) {
        SCOPED_TRACE(kind->name);
        Fresh();
        Start(*kind, /*withPanel=*/false);
        Wake();
        // The hero is put back at 2 on each pass of the loops too, so the opponent stays in its
        // swing even if it moves.
        HeroAt(2);
        const WeaponTrail& trail = game().Get<WeaponTrail>("Foe/Blade");
        int frames = 0;
        while (!trail.emit && frames++ < 120) HeroAt(2);
        EXPECT_TRUE(trail.emit);
        EXPECT_TRUE(game().Object("Foe/Blade/HitPoint").activeSelf());
        while (trail.emit && frames++ < 240) HeroAt(2);
        EXPECT_FALSE(trail.emit);
        EXPECT_FALSE(game().Object("Foe/Blade/HitPoint").activeSelf());
    }
}

TEST_F(BossFight, SkillEventsWithAFalseFlagDoNothing) {
    Start(kBoss);
    // The opponent is never woken, so any effect counted here can only come from these direct
    // calls.
    BossSkill& skills = game().Get<BossSkill>("Foe");
    skills.Skill1(false);
    skills.Skill3(false);
    skills.Skill2TrailStart(false);
    // Long enough for a ring that goes off with a delay to show itself.
    game().Step(90);
    EXPECT_EQ(Count("Flame") + Count("Blast"), 0u);
    EXPECT_FALSE(game().Get<WeaponTrail>("Foe/Blade").emit);
    skills.Skill3(true);
    // Counted without a frame in between: the effect must exist as soon as the call returns.
    EXPECT_EQ(Count("Blast"), 1u);
}

TEST_F(BossFight, ASkillEffectTouchingTheHeroHurtsOnceAndIsGone) {
    for (const Kind* kind : {&kBoss, &kMiniBoss}) {
        SCOPED_TRACE(kind->name);
        Fresh();
        Start(*kind);
        // One metre above his feet lies inside his capsule, which is 1.8 high. The second effect,
        // 5 to the side, is far beyond the two radii of 0.5 and 0.4 and touches nothing.
        const Vec3 at = game().Object("Hero").transform().position() + Vec3(0, 1, 0);
        Spawn("Burn", at);
        Spawn("Burn", at + Vec3(5, 0, 0));
        game().Step(2);
        EXPECT_FLOAT_EQ(hero().realHealth, 92);
        EXPECT_EQ(Count("Burn"), 1u);  // the one that touched nothing lives on
        // A volume that hurt again in each frame, or one that stayed after its hit, would take him
        // below 92 during these frames.
        game().Step(30);
        EXPECT_FLOAT_EQ(hero().realHealth, 92);
    }
}

TEST_F(BossFight, AMiniBossHealthOnTheMiniBossKeepsItsHealthWhileTheBossHealthFalls) {
    // Puts both health components on one object, with different amounts, so it is clear which one
    // the hit lowers.
    Start(kMiniBoss, false, R"(, "MiniBossHealth": {"bossHealth": 500, "bossMaxHealth": 500})");
    Spawn("Smite", {0, 1, 0});
    game().Step(10);
    EXPECT_LT(game().Get<BossHealth>("Foe").bossHealth, 1000);
    EXPECT_FLOAT_EQ(game().Get<MiniBossHealth>("Foe").bossHealth, 500);
}

// The shipped boss and demon, awake, with the hero in the swing's band in front of them: the
// weapon's hit point, switched on by the swing's events, is what hurts him, and only while on.
TEST(ShippedSwing, TheBossAndTheDemonHurtTheHeroWithTheirSwingOnly) {
    for (const char* kind : {"Boss", "MiniBoss"}) {
        SCOPED_TRACE(kind);
        TestGame game;
        game.UseShippedTemplates();
        const std::string ai = std::string(kind) == "Boss" ? "BossAI" : "MiniBossAI";
        game.WriteScene("Arena", R"({"objects": [
            {"name": "Floor", "components": {"WalkableArea": {"size": [40, 0, 40]}}},
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, -2], "components": {
                "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
                "PlayerHealth": {"playerHealth": 100, "realHealth": 100}}},
            {"name": "Foe", "template": ")" +
                                     std::string(kind) + R"(", "components": {")" + ai +
                                     R"(": {"enabled": true}}}]})");
        game.Start("Arena");
        GameObject& foe = game.Object("Foe");
        // The hit point is switched off outside a swing, so an ordinary lookup by path might not
        // find it.
        GameObject& weapon = *game.engine().scene().FindByPathIncludingInactive(
            std::string("Foe/") + (std::string(kind) == "Boss" ? "Blade" : "Claws") + "/HitPoint");
        PlayerHealth& hero = game.Get<PlayerHealth>("Hero");
        int swingFrames = 0;
        float hurtOutsideTheSwing = 0.0f;
        for (int frame = 0; frame < 240; ++frame) {
            // Kept 2 m in front, where both choose the swing.
            const Transform& at = foe.transform();
            // Placed along the opponent's own forward direction, unlike in the fixture, since the
            // weapon's reach depends on where it faces.
            game.Object("Hero").transform().SetPosition(at.position() + at.forward() * 2.0f);
            const float before = hero.realHealth;
            const bool swinging = weapon.activeInHierarchy();
            game.Step();
            // The hit point can switch on or off during the step, so a frame counts as swing if it
            // was on at either end. Looking only afterwards would count a hit in the closing frame
            // as damage outside the swing.
            if (swinging || weapon.activeInHierarchy()) {
                ++swingFrames;
            } else {
                hurtOutsideTheSwing += before - hero.realHealth;
            }
        }
        EXPECT_GT(swingFrames, 0);
        EXPECT_LT(hero.realHealth, 100.0f);
        EXPECT_FLOAT_EQ(hurtOutsideTheSwing, 0.0f);
        EXPECT_TRUE(game.Get<Animator>("Foe").GetBool("Skill2"));
    }
}

TEST(MiniBossHealthAlone, ItsDefeatClampsAtZeroAndSwitchesTheEndObjectsAtOnce) {
    TestGame game;
    game.WriteScene("Lair", R"({"objects": [
        {"name": "End", "active": false}, {"name": "Won", "active": false}, {"name": "Hud"},
        {"name": "Imp", "components": {"Collider": {"shape": "capsule"},
            "MiniBossHealth": {"bossHealth": 120, "bossMaxHealth": 200, "gameEndShow": "End",
                               "victoryShow": "Won", "gameEndHide": "Hud"}}}]})");
    game.Start("Lair");
    game.Step();
    MiniBossHealth& health = game.Get<MiniBossHealth>("Imp");
    health.BossTakeBlood(45.5f);
    game.Step();
    // 120 less 45.5 is 74.5, yet 74 of 200 is expected: the fraction is dropped before the share
    // is worked out, which gives 0.37 rather than 0.3725.
    EXPECT_FLOAT_EQ(health.bloodPercent, 74.0f / 200.0f);
    // Far more than is left, so the result must stop at zero. No frame runs before the checks, so
    // the objects and the collider have to be switched inside the call itself.
    health.BossTakeBlood(500);
    EXPECT_EQ(health.bossHealth, 0.0f);
    EXPECT_TRUE(game.Object("End").activeSelf());
    EXPECT_TRUE(game.Object("Won").activeSelf());
    EXPECT_FALSE(game.Object("Hud").activeSelf());
    EXPECT_FALSE(game.Object("Imp").GetComponent<Collider>()->enabled());
}

}  // namespace
}  // namespace wb::test
