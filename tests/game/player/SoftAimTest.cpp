/*
 * Puts the shipped hero in an open field with foes placed around him and checks how the start of a
 * slash turns him and moves him. Start writes and runs a scene from a list of foes, the input
 * object plays the attack button and the stick, and the hero's heading or position is then read
 * back. Start must come first, since the other helpers go through the game it creates; calling it
 * again replaces that game, which lets one test run many cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HeadlessInput.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Collider.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A foe's place around the hero, who stands at the origin facing north (+z): its distance
// and its bearing in degrees, clockwise seen from above.
struct Foe {
    float distance;
    float bearing;
    bool fallen = false;
};

// Sine goes to x and cosine to z because bearings count from +z: a foe at 2 m and 40 degrees lands
// near (1.29, 0, 1.53).
Vec3 Place(const Foe& foe) {
    const float radians = glm::radians(foe.bearing);
    return {foe.distance * std::sin(radians), 0.0f, foe.distance * std::cos(radians)};
}

// The shipped hero, HUD buttons and joystick in an open field with the given foes.
class SoftAim : public ::testing::Test {
  protected:
    void Start(const std::vector<Foe>& foes) {
        game_ = std::make_unique<TestGame>();
        TestGame& game = *game_;
        game.UseShippedTemplates();
        std::string objects;
        for (std::size_t i = 0; i < foes.size(); ++i) {
            const Vec3 at = Place(foes[i]);
            // Each entry brings its own leading comma because the array already holds the floor,
            // hero and UI root; with no foes the JSON stays valid.
            objects += R"(, {"name": "Foe )" + std::to_string(i) +
                       R"(", "layer": "Enemy", "position": [)" + std::to_string(at.x) + ", 0, " +
                       std::to_string(at.z) + R"(], "components": {"Collider": {"shape": "capsule",
                       "radius": 0.5, "height": 2, "center": [0, 1, 0]}}})";
        }
        game.WriteScene("Field", R"({"objects": [
            {"name": "Floor", "components": {"WalkableArea": {"size": [30, 0, 30]}}},
            {"name": "Hero", "template": "Hero", "position": [0, 0, 0]},
            {"name": "UI Root", "layer": "UI", "children": [{"name": "Camera", "children": [
                {"template": "HudButtons"}, {"template": "HudJoystick"}]}]})" +
                                     objects + "]}");
        game.Start("Field");
        for (std::size_t i = 0; i < foes.size(); ++i) {
            if (foes[i].fallen) {
                // A fallen foe is modelled as one whose collider is off. This has to follow the
                // start of the scene, when the object exists, and precede the step.
                game.Object("Foe " + std::to_string(i)).GetComponent<Collider>()->SetEnabled(false);
            }
        }
        game.Step();
        // Set after the step, so that whatever it did to the hero, each case begins at the origin
        // facing +z, from where the foes' bearings are measured.
        hero().transform().SetPosition({0, 0, 0});
        hero().transform().LookAt({0, 0, 10});
    }
    TestGame& game() { return *game_; }
    GameObject& hero() { return game().Object("Hero"); }
    HeadlessInput& input() { return game().engine().system<UiSystem>().headless(); }
    // The hero's heading, clockwise from north, in (-180, 180].
    float Bearing() {
        // With x passed first, atan2 measures from +z towards +x, so a forward of (1, 0, 0) gives
        // 90.
        const Vec3 forward = hero().transform().forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    void Slash() {
        input().ActionDown("Attack");
        game().Step(3);
        input().ActionUp("Attack");
    }
    std::unique_ptr<TestGame> game_;
};

TEST_F(SoftAim, ASlashTurnsTheHeroToTheNearestLivingFoeWithinSixtyDegreesAndThreeMetres) {
    struct Case {
        const char* what;
        std::vector<Foe> foes;
        float heading;  // where the hero faces after the slash starts
    };
    // A heading of 0 means the slash left him facing north. In the case of two foes both are
    // within range, so distance decides: 1.6 m at -45 wins over 2.6 m at 30, though the latter
    // needs the smaller turn.
    const std::vector<Case> cases = {
        {"a foe ahead and to the right", {{2.0f, 40.0f}}, 40.0f},
        {"a foe ahead and to the left", {{1.5f, -55.0f}}, -55.0f},
        {"a foe beyond the angle", {{1.5f, 70.0f}}, 0.0f},
        {"a foe beyond the reach", {{3.6f, 20.0f}}, 0.0f},
        {"the nearer of two", {{2.6f, 30.0f}, {1.6f, -45.0f}}, -45.0f},
        {"the living, not the nearer fallen", {{1.2f, 20.0f, true}, {2.4f, -30.0f}}, -30.0f},
        {"a foe behind", {{1.2f, 180.0f}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.foes);
        Slash();
        EXPECT_NEAR(Bearing(), c.heading, 1.0f);
    }
}

TEST_F(SoftAim, ASlashCarriesTheHeroForwardOnlyWhileTheStickAsks) {
    for (const bool stick : {false, true}) {
        SCOPED_TRACE(stick ? "stick held" : "stick let go");
        Start({});
        if (stick) input().Stick(0, 1);
        // This step lets the stick take effect before the starting position is noted, so its
        // movement is not counted as part of the slash.
        game().Step();
        const Vec3 before = hero().transform().position();
        input().ActionDown("Attack");
        game().Step(24);  // within the first slash
        input().ActionUp("Attack");
        const float moved = glm::distance(hero().transform().position(), before);
        if (stick) {
            EXPECT_GT(moved, 0.1f);
        } else {
            EXPECT_LT(moved, 0.01f);
        }
    }
}

}  // namespace
}  // namespace wb::test
