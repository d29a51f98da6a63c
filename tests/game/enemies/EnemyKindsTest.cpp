/*
 * Runs the same checks on each shipped enemy template, so a newly added kind is covered without
 * touching the tests. EnemyKinds finds the templates by reading the asset folder, and each loop
 * builds a new game around one kind. The tests check that a killed enemy lies down and is later
 * removed, that each of its attack volumes opens during its swings, and that a hit in mid-swing
 * closes them. StartFacingTheHero sets up the two fighting tests, and TopOfParts measures whether
 * a body is still upright.
 */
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
    // A template counts as an enemy when its text holds the quoted key for the EnemyHealth
    // component, and its file name without the extension becomes the kind's name.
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
    // The order in which a directory is listed is unspecified, so sorting keeps the runs in the
    // same order on every machine.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// The tallest a figure's drawn parts reach above its feet.
float TopOfParts(const Transform& part, float feet) {
    // Walks the whole tree of children and keeps the greatest height found. It uses the parts'
    // origins, not their outlines, so the result serves for comparing poses and is not the true
    // body height.
    float top = part.position().y - feet;
    for (const Transform* child : part.children()) top = std::max(top, TopOfParts(*child, feet));
    return top;
}
float TopOfParts(GameObject& enemy) {
    return TopOfParts(enemy.transform(), enemy.transform().position().y);
}

// A kind standing at the open field's centre with a solid hero in its reach, whom it patrols
// to: it turns on him and swings at once.
void StartFacingTheHero(TestGame& game, const std::string& kind, int heroHealth) {
    // The one number fills both the hero's maximum and his current health. The foe comes from a
    // shipped template, so the caller must have called UseShippedTemplates on the same game first.
    const std::string health = std::to_string(heroHealth);
    game.WriteScene("Field", R"({"objects": [
        {"name": "Floor", "components": {"WalkableArea": {"size": [20, 0, 20]}}},
        {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, 1.6], "components": {
            "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
            "PlayerHealth": {"playerHealth": )" +
                                 health + R"(, "realHealth": )" + health + R"(}}},
        {"name": "Foe", "template": ")" +
                                 kind +
                                 R"(", "components": {"EnemyAI": {"waypoints": ["Hero"]}}}]})");
    game.Start("Field");
}

TEST(EnemyKinds, EveryKindFallsAndLiesInItsDeadPoseUntilItIsRemoved) {
    const std::vector<std::string> kinds = EnemyKinds();
    // With no kinds found the loop would check nothing and the test would pass, so an empty list
    // has to fail here.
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
        // This reference reports when the object is gone. The plain references to the foe and its
        // animator may not be used after the removal, which is why the last check reads this one
        // alone.
        Ref<GameObject> alive(foe);
        const float standing = TopOfParts(foe);
        foe.GetComponent<EnemyHealth>()->EnemyTakeBlood(1e6f);
        game.Step(60);
        Animator& animator = *foe.GetComponent<Animator>();
        EXPECT_TRUE(animator.IsPlaying("Base Layer.Dying"));
        // A figure whose highest part stood at 2.0 must now have all its parts below 1.2.
        EXPECT_LT(TopOfParts(foe), standing * 0.6f);  // lying, not standing upright
        // This makes 118 frames since the blow, just under two seconds, and the body must still be
        // there. The three steps further down reach 121, just past two seconds, when it must be
        // gone.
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
        StartFacingTheHero(game, kind, 100);
        EnemyHealth& foe = *game.engine().FindWithTag("Enemy")->GetComponent<EnemyHealth>();
        bool opened[2] = {false, false};
        for (int i = 0; i < 150; ++i) {
            game.Step();
            game.Object("Hero").transform().SetPosition({0, 0, 1.6f});  // kept in reach
            // A volume is open for a few frames only, so the flag stays set once it has been seen
            // open. The reference is tested first because a kind may have no second volume.
            opened[0] = opened[0] || (foe.attackVolumeOne && foe.attackVolumeOne->activeSelf());
            opened[1] = opened[1] || (foe.attackVolumeTwo && foe.attackVolumeTwo->activeSelf());
        }
        EXPECT_TRUE(opened[0]);
        // A kind with a second volume must have used it within the 150 frames; for one without,
        // both sides are false.
        EXPECT_EQ(opened[1], static_cast<bool>(foe.attackVolumeTwo));
        EXPECT_LT(game.Get<PlayerHealth>("Hero").realHealth, 100.0f);
    }
}

// A hit that throws an enemy into its hit reaction mid-swing ends the swing: its attack
// volume does not stay open, hurting the hero, until some later swing closes it.
TEST(EnemyKinds, EveryKindHitMidSwingStopsHurting) {
    for (const std::string& kind : EnemyKinds()) {
        SCOPED_TRACE(kind);
        TestGame game;
        game.UseShippedTemplates();
        // The hero gets ten times the health of the test above, which leaves room for the hits he
        // takes before the blow lands.
        StartFacingTheHero(game, kind, 1000);
        EnemyHealth& foe = *game.engine().FindWithTag("Enemy")->GetComponent<EnemyHealth>();
        const auto swinging = [&] {
            return (foe.attackVolumeOne && foe.attackVolumeOne->activeSelf()) ||
                   (foe.attackVolumeTwo && foe.attackVolumeTwo->activeSelf());
        };
        for (int i = 0; i < 150 && !swinging(); ++i) {
            game.Step();
            game.Object("Hero").transform().SetPosition({0, 0, 1.6f});
        }
        // Without an open volume at this point, the later check that it is closed would prove
        // nothing.
        ASSERT_TRUE(swinging());
        // The blow is small so that it sets off the hit reaction and not death; the check for the
        // Hit state below confirms it.
        foe.EnemyTakeBlood(1.0f);
        game.Step(3);
        Animator& animator = *foe.GetComponent<Animator>();
        ASSERT_TRUE(animator.IsPlaying("Base Layer.Hit"));
        EXPECT_FALSE(swinging());
        // Read only after the volume has closed, so what the swing cost before that does not
        // count. From here to the end of the reaction the hero may lose nothing.
        const float health = game.Get<PlayerHealth>("Hero").realHealth;
        while (animator.IsPlaying("Base Layer.Hit")) game.Step();
        EXPECT_EQ(game.Get<PlayerHealth>("Hero").realHealth, health);
    }
}

}  // namespace
}  // namespace wb::test
