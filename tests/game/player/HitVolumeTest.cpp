/*
 * Runs small scenes frame by frame to pin down how hit volumes, enemy and boss health, knock-back,
 * drops and hit sounds behave together. A scene is written as JSON, the game is started on it, and
 * the checks read component fields and count spawned objects after a chosen number of steps. The
 * fixture's arena has its hit object live from the start, so tests that deal damage by hand switch
 * it off first. A parameterized suite then sets each volume against a grunt and a boss at once,
 * and the last test counts voices instead of health.
 */
#include <gtest/gtest.h>

#include "game/bosses/BossHealth.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/AttackBossCol.h"
#include "game/player/AttackCol.h"
#include "game/player/SkillEffect.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// The hero's sword hit object at the origin, two grunts within its reach, a pickup
// trigger inside it too, and a boss far away.
constexpr const char* kArena = R"({"objects": [
    {"name": "HitPoint", "components": {"AttackCol": {"hitLayers": ["Enemy"], "hitRadius": 4.0,
        "hitEffect": "template:Spark", "hitPoint": "HitPoint", "damage": 7}}},
    {"name": "GruntA", "layer": "Enemy", "position": [0.5, 0, 0], "components": {
        "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
        "EnemyHealth": {"maxHealth": 100, "realHealth": 100, "coinsDrop": "template:Coin",
                        "deathEffect": "template:Spark", "effectPoint": "GruntA"}}},
    {"name": "GruntB", "layer": "Enemy", "position": [-0.5, 0, 0], "components": {
        "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
        "EnemyHealth": {"maxHealth": 100, "realHealth": 100}}},
    {"name": "Pickup", "layer": "Enemy", "components": {"Collider": {"shape": "sphere", "radius": 0.5, "isTrigger": true}}},
    {"name": "Wall", "layer": "Environment", "position": [0, 0, 5], "components": {"Collider": {"isStatic": true, "size": [10, 3, 1]}}}
]})";

// googletest builds a new fixture object for each test, so health, positions and spawned effects
// never carry over from one test to the next.
class HitVolumes : public ::testing::Test {
  protected:
    void SetUp() override {
        // The arena names Spark and Coin, so the templates are written before Start loads the
        // scene.
        game.WriteTemplate("Spark", R"({"name": "Spark"})");
        game.WriteTemplate("Coin", R"({"name": "Coin"})");
        // Both the player's and the enemies' layers are listed, which is what later lets the bolt
        // stand among the grunts without ending.
        game.WriteTemplate("Bolt", R"({"name": "Bolt", "components": {"SkillEffect": {
            "hitLayers": ["Player", "Enemy"], "impactEffect": "template:Spark", "hitRadius": 0.3}}})");
        game.WriteScene("Arena", kArena);
        game.Start("Arena");
    }
    // Walks the scene and adds one for each object with exactly this name, the comparison counting
    // as 0 or 1. The visitor returns true each time so that the walk is not cut short.
    std::size_t Count(const std::string& name) {
        std::size_t n = 0;
        game.engine().scene().Visit([&](GameObject& o) {
            n += o.name() == name;
            return true;
        });
        return n;
    }
    // The reference points into the live scene, so it must not be used once that grunt has been
    // removed.
    EnemyHealth& grunt(const char* name) { return game.Get<EnemyHealth>(name); }
    TestGame game;
};

TEST_F(HitVolumes, EveryFrameOfContactHurtsEachSolidTargetAndSparksOncePerCollider) {
    // Each hit knocks a grunt back half a unit: the wide sphere keeps both inside.
    game.Step(5);
    // Five frames at 7 damage take 35 and leave 65.
    EXPECT_FLOAT_EQ(grunt("GruntA").realHealth, 100 - 5 * 7);
    EXPECT_FLOAT_EQ(grunt("GruntB").realHealth, 100 - 5 * 7);
    // Two grunts over five frames make 2 * 5 = 10 sparks; if the pickup were struck too there
    // would be 15.
    EXPECT_EQ(Count("Spark"), 10u);  // the pickup's trigger is never hit
    EXPECT_TRUE(game.Get<AttackCol>("HitPoint").hasHit);
}

TEST_F(HitVolumes, NothingIsHitWhileTheHitObjectIsOffOrTimeStandsStill) {
    // Switched off before the first step, so that not a single frame of contact comes before the
    // check.
    game.Object("HitPoint").SetActive(false);
    game.Step(5);
    EXPECT_FLOAT_EQ(grunt("GruntA").realHealth, 100);
    // The object is live again before time stops, so the second half depends on the time scale
    // alone.
    game.Object("HitPoint").SetActive(true);
    game.engine().time().SetTimeScale(0.0f);
    game.Step(5);
    EXPECT_FLOAT_EQ(grunt("GruntA").realHealth, 100);
    EXPECT_EQ(Count("Spark"), 0u);
}

TEST_F(HitVolumes, TheKillingBlowQueuesOneReactionAndLaterHitsNothing) {
    // This reference and the one to the transform stay usable to the end: the test runs 61 frames,
    // short of the 120 after which a dead enemy is removed.
    EnemyHealth& a = grunt("GruntA");
    a.realHealth = 20;
    game.Object("HitPoint").SetActive(false);
    Transform& body = a.transform();
    a.EnemyTakeBlood(30);
    // 20 - 30 would be -10, but the value is held at 0 at once, before any frame runs.
    EXPECT_EQ(a.realHealth, 0.0f);
    a.EnemyTakeBlood(30);  // no second death, no second reaction
    // A negative amount would heal a living enemy; a dead one stays at 0.
    a.EnemyTakeBlood(-50);
    EXPECT_EQ(a.realHealth, 0.0f);
    game.Step();
    EXPECT_NEAR(body.position().z, -0.5f, 1e-4f);  // one knock-back along its back
    // Sixty more frames give a second queued reaction time to show itself, so an unchanged
    // position proves there was only one.
    game.Step(60);
    EXPECT_NEAR(body.position().z, -0.5f, 1e-4f);
}

TEST_F(HitVolumes, ADeadEnemyIsReplacedTwoSecondsLaterByOneEffectAndOneCoin) {
    // The Ref tests true while the object exists and false once it is destroyed, so the removal
    // can be watched without touching a dead object.
    Ref<GameObject> a(game.Object("GruntA"));
    game.Object("HitPoint").SetActive(false);
    grunt("GruntA").EnemyTakeBlood(500);
    // A blow to an enemy already dead must not drop a second coin or spawn a second effect.
    grunt("GruntA").EnemyTakeBlood(500);
    // A step is a sixtieth of a second: 119 steps end one frame short of two seconds, and the next
    // one completes them.
    game.Step(119);
    EXPECT_TRUE(a);
    game.Step();
    EXPECT_FALSE(a);
    EXPECT_EQ(Count("Coin"), 1u);
    EXPECT_EQ(Count("Spark"), 1u);
}

TEST_F(HitVolumes, HealthFractionTruncatesAndNegativeAmountsHealWithoutAReaction) {
    EnemyHealth& b = grunt("GruntB");
    game.Object("HitPoint").SetActive(false);
    b.maxHealth = 10;
    // 0.9 of 10 is 0.09, yet the expected fraction is 0, because less than one whole point of
    // health counts as none.
    b.realHealth = 0.9f;
    game.Step();
    EXPECT_EQ(b.bloodPercent, 0.0f);
    // Taking -5 raises 0.9 to 5.9 and taking 0 changes nothing. Neither may move the body, whereas
    // a real hit would push it back half a unit along z.
    b.EnemyTakeBlood(-5);
    b.EnemyTakeBlood(0);
    game.Step();
    EXPECT_FLOAT_EQ(b.realHealth, 5.9f);
    EXPECT_NEAR(b.transform().position().z, 0.0f, 1e-6f);
}

TEST_F(HitVolumes, ASkillEffectEndsAtTheFirstSolidThingOutsideItsLayers) {
    // With the sword off, the sparks counted at the end can come only from the bolt.
    game.Object("HitPoint").SetActive(false);
    // At x = 3 with a radius of 0.3 the bolt reaches down to 2.7, while GruntA's capsule ends at
    // 0.9, so it begins in open space.
    Ref<GameObject> bolt(game.engine().Instantiate(
        TemplateRef{game.engine().scenes().loader().LoadTemplate("Bolt").definition, "Bolt"},
        {3, 0, 0}, kIdentityRotation));
    game.Step(3);
    EXPECT_TRUE(bolt);                            // nothing near it
    bolt->transform().SetPosition({0.5f, 0, 0});  // only enemies there: passes through
    game.Step(3);
    EXPECT_TRUE(bolt);
    // The wall is one unit deep around z = 5, so its near face is at 4.5 and a bolt at 4.6 is
    // already inside. Its Environment layer is not among the bolt's layers.
    bolt->transform().SetPosition({3, 0, 4.6f});  // the wall
    game.Step();
    EXPECT_FALSE(bolt);
    EXPECT_EQ(Count("Spark"), 1u);
}

// Each hit volume against a grunt and a boss standing in it together: it hurts only its
// own kind of target, by its damage every frame of contact, and only on its layers.
struct VolumeCase {
    const char* component;
    // JSON text pasted unchanged into the scene, so it has to be a valid array.
    const char* layers;
    // Tells which health component the volume lowers. The layers alone do not decide it: AttackCol
    // with both layers listed still leaves the boss unhurt.
    bool hurtsBoss;
};

// googletest finds this by the argument's namespace and prints the text in failure messages
// instead of the raw bytes.
void PrintTo(const VolumeCase& volume, std::ostream* out) {
    *out << volume.component << " on " << volume.layers;
}

class EveryHitVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(EveryHitVolume, HurtsItsOwnKindOfTargetOnItsLayersEveryFrameOfContact) {
    const VolumeCase& volume = GetParam();
    // rfind from position 0 can match only at the very start, so this is a prefix check: the two
    // Attack components get a hitPoint entry and the two SkillDamage ones do not.
    const bool followsPoint = std::string(volume.component).rfind("Attack", 0) == 0;
    TestGame game;
    game.WriteTemplate("Spark", R"({"name": "Spark"})");
    // Both targets stand half a unit from the volume, well inside its radius of 4, so reach never
    // decides the outcome.
    game.WriteScene("Arena", std::string(R"({"objects": [
        {"name": "Volume", "components": {")") +
                                 volume.component + R"(": {"hitLayers": )" + volume.layers +
                                 R"(, "hitRadius": 4, "damage": 6, "hitEffect": "template:Spark")" +
                                 (followsPoint ? R"(, "hitPoint": "Volume")" : "") + R"(}}},
        {"name": "Grunt", "layer": "Enemy", "position": [0.5, 0, 0], "components": {
            "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
            "EnemyHealth": {"maxHealth": 100, "realHealth": 100}}},
        {"name": "Demon", "layer": "Boss", "position": [-0.5, 0, 0], "components": {
            "Collider": {"shape": "capsule", "radius": 0.8, "height": 3},
            "BossHealth": {"bossHealth": 100, "bossMaxHealth": 100}}}]})");
    game.Start("Arena");
    game.Step(3);
    // Looks in the layer text for the layer of the volume's own target. AttackBossCol on ["Enemy"]
    // looks for Boss, finds none and so expects no damage.
    const bool onTargetsLayer =
        std::string(volume.layers).find(volume.hurtsBoss ? "Boss" : "Enemy") != std::string::npos;
    // Three frames at 6 damage leave 100 - 18 = 82.
    const float expectedHurt = onTargetsLayer ? 100 - 3 * 6 : 100;
    EXPECT_FLOAT_EQ(game.Get<EnemyHealth>("Grunt").realHealth,
                    volume.hurtsBoss ? 100 : expectedHurt);
    EXPECT_FLOAT_EQ(game.Get<BossHealth>("Demon").bossHealth,
                    volume.hurtsBoss ? expectedHurt : 100);
}

// The first four cases list both layers and so show the choice of target; the last three leave out
// the volume's own layer and expect nobody to be hurt.
INSTANTIATE_TEST_SUITE_P(
    Volumes, EveryHitVolume,
    ::testing::Values(VolumeCase{"AttackCol", R"(["Enemy", "Boss"])", false},
                      VolumeCase{"AttackBossCol", R"(["Enemy", "Boss"])", true},
                      VolumeCase{"SkillDamage", R"(["Enemy", "Boss"])", false},
                      VolumeCase{"SkillDamageBoss", R"(["Enemy", "Boss"])", true},
                      VolumeCase{"AttackBossCol", R"(["Enemy"])", true},
                      VolumeCase{"SkillDamageBoss", R"(["Enemy"])", true},
                      VolumeCase{"SkillDamage", R"(["Boss"])", false}),
    [](const ::testing::TestParamInfo<VolumeCase>& test) {
        // Three of the components appear twice, so the index is added to keep the test names
        // unique, as googletest requires.
        return std::string(test.param.component) + "_" + std::to_string(test.index);
    });

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// Each target a swing strikes is heard once, from its own source, however many frames the
// contact lasts; the next swing (the hit object switched on again) is heard anew.
TEST(SwingSound, EachTargetIsHeardOncePerSwing) {
    TestGame game;
    // Half a second is 30 frames and the test runs only nine, so the voices of the first swing
    // still sound when the second is counted.
    game.WriteFile("sounds.json", R"({"sounds": {"Thwack": {"length": 0.5,
        "layers": [{"wave": "noise"}]}}})");
    game.WriteTemplate("Spark", R"({"name": "Spark"})");
    game.WriteScene("Arena", R"({"objects": [
        {"name": "HitPoint", "components": {"AttackCol": {"hitLayers": ["Enemy"],
            "hitRadius": 4.0, "hitEffect": "template:Spark", "hitPoint": "HitPoint",
            "damage": 1, "hitSound": "sound:Thwack"}}},
        {"name": "GruntA", "layer": "Enemy", "position": [0.5, 0, 0], "components": {
            "AudioSource": {}, "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
            "EnemyHealth": {"maxHealth": 100, "realHealth": 100}}},
        {"name": "GruntB", "layer": "Enemy", "position": [-0.5, 0, 0], "components": {
            "AudioSource": {}, "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
            "EnemyHealth": {"maxHealth": 100, "realHealth": 100}}}]})");
    game.Start("Arena");
    auto& audio = game.engine().system<AudioSystem>();
    // Counts the voices sounding now, not those ever started; it serves as a running total only
    // while no clip has ended.
    auto thwacks = [&] {
        std::size_t n = 0;
        for (const Voice& voice : audio.ActiveVoices()) n += voice.clip->name == "Thwack";
        return n;
    };
    game.Step(5);
    // One voice for each grunt; a sound on every frame of contact would have made ten.
    EXPECT_EQ(thwacks(), 2u);
    GameObject& hitPoint = game.Object("HitPoint");
    // A frame passes with the object off, and switching it on begins a new swing: two more voices
    // join the first two.
    hitPoint.SetActive(false);
    game.Step();
    hitPoint.SetActive(true);
    game.Step(3);
    EXPECT_EQ(thwacks(), 4u);
}

}  // namespace
}  // namespace wb::test
