/*
 * Builds small scenes from JSON, steps them frame by frame and checks when skills unlock and when
 * a boss description closes. The SkillUnlock fixture keeps the hero clear of both trigger spheres
 * at first, so each unlock comes from a later Walk; its tests call Start before anything else. The
 * dialog test writes its own scene and drives it by taps, because it needs buttons instead of a
 * hero.
 */
#include <gtest/gtest.h>

#include "game/bosses/BossAI.h"
#include "game/player/PlayerSkill.h"
#include "tests/game/core/FlowTestSupport.h"

namespace wb::test {
namespace {

class SkillUnlock : public ::testing::Test {
  protected:
    // The hero starts 10 units from the origin; with radii 0.5 and 1, contact with Heart needs a
    // distance of 1.5 or less, so the first step unlocks nothing.
    void Start() {
        game.WriteScene("Cave", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0],
             "components": {"Collider": {"shape": "sphere", "radius": 0.5}, "PlayerSkill": {}}},
            {"name": "Creature", "tag": "Enemy", "position": [30, 0, 0]},
            {"name": "Heart", "components": {"Collider": {"shape": "sphere", "radius": 1, "isTrigger": true},
                "Skill2Okey": {}}},
            {"name": "Watch", "components": {"Skill3Success": {}}},
            {"name": "Notice", "active": false},
            {"name": "Beyond", "position": [0, 0, 20], "components": {
                "Collider": {"shape": "sphere", "radius": 1, "isTrigger": true},
                "Skill3Okey": {"enemyWatch": "Watch#Skill3Success", "heroSkills": "Hero#PlayerSkill",
                    "unlockShow": "Notice"}}}]})");
        game.Start("Cave");
        game.Step();
    }
    // Places the hero at the target in one jump, so nothing lying between the two points is
    // touched. The two frames let the contact and its effects finish before the caller checks
    // them.
    void Walk(Vec3 to) {
        game.Object("Hero").transform().SetPosition(to);
        game.Step(2);
    }
    PlayerSkill& skills() { return game.Get<PlayerSkill>("Hero"); }
    TestGame game;
};

TEST_F(SkillUnlock, TheSecondSkillIsUnlockedOnceAndItsPlaceIsGone) {
    Start();
    Walk(Vec3(0.0f));
    EXPECT_EQ(skills().skill2, 1.0f);
    EXPECT_EQ(game.engine().Find("Heart"), nullptr);
}

// The hero returns to x = 10 before Creature is destroyed, so the second visit enters the trigger
// afresh instead of continuing an old contact.
TEST_F(SkillUnlock, TheThirdSkillWaitsUntilTheWatchedEnemyIsGone) {
    Start();
    Walk(Vec3(0, 0, 20));
    EXPECT_EQ(skills().skill3, 0.0f);
    EXPECT_FALSE(game.Object("Notice").activeSelf());
    Walk(Vec3(10, 0, 0));
    game.engine().Destroy(game.Object("Creature"));
    game.Step(2);
    Walk(Vec3(0, 0, 20));
    EXPECT_EQ(skills().skill3, 1.0f);
    EXPECT_TRUE(game.Object("Notice").activeSelf());
}

// Other names its boss explicitly and still must not set descClosed, so the outcome depends on
// which button is tapped. It is tapped first, while the panel still exists.
TEST(BossDialog, ClosesForGoodOnlyFromTheBackBossButton) {
    TestGame game;
    game.WriteScene(
        "Arena",
        R"({"objects": [
        {"name": "Boss", "tag": "Boss", "components": {"BossAI": {}}},
        {"name": "UI Root", "children": [{"name": "Desc", "children": [)" +
            Button("Other", "DescBossClosed",
                   R"("descPanel": "UI Root/Desc", "bossAI": "Boss#BossAI")", "[-200, 0, 0]") +
            "," +
            // The real close button finds the boss by its tag.
            Button("BackBoss", "DescBossClosed", R"("descPanel": "UI Root/Desc")", "[200, 0, 0]") +
            "]}]}]}");
    game.Start("Arena");
    game.Step();
    Tap(game, "UI Root/Desc/Other");
    EXPECT_FALSE(game.Get<BossAI>("Boss").descClosed);
    Tap(game, "UI Root/Desc/BackBoss");
    EXPECT_TRUE(game.Get<BossAI>("Boss").descClosed);
    // The search covers inactive objects too, so a null result means the panel is gone and not
    // merely hidden.
    EXPECT_EQ(game.engine().scene().FindByPathIncludingInactive("UI Root/Desc"), nullptr);
}

}  // namespace
}  // namespace wb::test
