/*
 * Checks the components that shake, move or turn objects, in one shared room stepped at sixty
 * frames a second. Each test calls Start itself, then compares positions, rotations and remaining
 * shake steps with known or recorded values. Setting the time scale to zero separates what follows
 * game time, such as drifting and turning, from the bolt's lifetime, which runs on in real time.
 */
#include <gtest/gtest.h>

#include "game/player/CameraShake.h"
#include "game/player/LookAtTarget01.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class Movers : public ::testing::Test {
  protected:
    void Start() {
        game.WriteScene("Room", R"({"objects": [
            {"name": "Camera", "position": [1, 2, 3]},
            {"name": "Shaker", "components": {"CameraShake": {"shakeTarget": "Camera"}}},
            {"name": "Quake", "position": [5, 0, 5], "components": {"CameraShake": {}}},
            {"name": "Drifter", "rotation": [0, 90, 0], "components": {"SMove": {"speedZ": 3, "speedY": 1}}},
            {"name": "Sliding", "rotation": [0, 90, 0], "components": {"SMove": {"speedZ": 3, "selfSpace": false}}},
            {"name": "Bolt", "components": {"Bullet": {}}},
            {"name": "Target", "position": [10, 0, 0]},
            {"name": "Watcher", "position": [0, 0, -5], "components": {"LookAtTarget01": {"_target": "Target", "_speed": 6}}}]})");
        game.Start("Room");
    }
    // Returns a copy, so a recorded position stays put while the object moves on.
    Vec3 At(const char* name) { return game.Object(name).transform().position(); }
    TestGame game;
};

TEST_F(Movers, AShakeJittersAlongTheDiagonalAndEndsExactlyWhereItStarted) {
    Start();
    game.Step();
    // Held by reference, so the reads after the loop see the current count.
    const CameraShake& shake = game.Get<CameraShake>("Shaker");
    EXPECT_GE(shake.stepsLeft, 49);  // 50 to 59, one already taken
    EXPECT_LE(shake.stepsLeft, 58);
    bool moved = false;
    // Seventy frames outlast the longest shake of 59 steps. A single jitter may happen to be zero,
    // so movement has to show only once in the run, while the bounds must hold on every frame.
    for (int frame = 0; frame < 70; ++frame) {
        const Vec3 offset = At("Camera") - Vec3(1, 2, 3);
        moved = moved || glm::length(offset) > 0.0f;
        EXPECT_LE(std::abs(offset.x), 0.01f);
        EXPECT_NEAR(offset.x, offset.y, 1e-6f);
        EXPECT_NEAR(offset.y, offset.z, 1e-6f);
        game.Step();
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(shake.stepsLeft, 0);
    EXPECT_EQ(At("Camera"), Vec3(1, 2, 3));
    EXPECT_EQ(At("Quake"), Vec3(5, 0, 5));  // no target: it shook itself, and settled
    EXPECT_EQ(game.Get<CameraShake>("Quake").stepsLeft, 0);
}

TEST_F(Movers, WithScreenShakeTurnedOffTheCameraStaysStillWhileTheStepsRunOut) {
    Start();
    // Turned off before the first frame runs, so the camera must not move even once, though the
    // steps are still used up.
    game.engine().device().screenShake = false;
    for (int frame = 0; frame < 70; ++frame) {
        game.Step();
        EXPECT_EQ(At("Camera"), Vec3(1, 2, 3));
    }
    EXPECT_EQ(game.Get<CameraShake>("Shaker").stepsLeft, 0);
}

TEST_F(Movers, MoversGoByGameTimeAndStandStillWhileTheGameIsHeld) {
    Start();
    // Positions are recorded after one frame, so the next sixty measure exactly one second of
    // movement.
    game.Step();
    const Vec3 drifter = At("Drifter");
    const Vec3 sliding = At("Sliding");
    const Vec3 bolt = At("Bolt");
    game.Step(60);
    // Drifter is turned 90 degrees about y, so its own z points along the world's x: speeds 3 and
    // 1 give (3, 1, 0). Sliding has the same turn but ignores it.
    EXPECT_NEAR(glm::distance(At("Drifter"), drifter + Vec3(3, 1, 0)), 0, 1e-3f);  // its own axes
    EXPECT_NEAR(glm::distance(At("Sliding"), sliding + Vec3(0, 0, 3)), 0, 1e-3f);  // the world's
    EXPECT_NEAR(glm::distance(At("Bolt"), bolt + Vec3(0, 0, 0.8f)), 0, 1e-3f);

    game.engine().time().SetTimeScale(0.0f);
    game.Step();
    const Vec3 held = At("Drifter");
    const Vec3 boltHeld = At("Bolt");
    const Quat watcher = game.Object("Watcher").transform().rotation();
    game.Step(30);
    EXPECT_EQ(At("Drifter"), held);
    EXPECT_EQ(At("Bolt"), boltHeld);
    // The bolt has lived 1 + 60 + 1 + 30 = 92 frames by now, about 1.53 seconds.
    EXPECT_NE(game.engine().Find("Bolt"), nullptr);  // a second and a half: still there
    EXPECT_EQ(game.Object("Watcher").transform().rotation(), watcher);
    // This makes 122 frames, past the 120 that fill two seconds, although game time moved on in
    // only the first 61.
    game.Step(30);  // two seconds of real time since the bolt started
    EXPECT_EQ(game.engine().Find("Bolt"), nullptr);
}

TEST_F(Movers, AShakeMakesNoStepsWhileTheGameIsHeld) {
    Start();
    game.engine().time().SetTimeScale(0.0f);
    game.Step(30);
    EXPECT_EQ(At("Camera"), Vec3(1, 2, 3));
    EXPECT_GT(game.Get<CameraShake>("Shaker").stepsLeft, 0);
}

TEST_F(Movers, TheWatcherFirstLooksTowardTheOriginThenSwingsToItsTarget) {
    Start();
    game.Step(2);
    const Vec3 first = game.Object("Watcher").transform().forward();
    // From (0, 0, -5) the direction to the target has a z of only about 0.45, so 0.9 shows that
    // the watcher has not turned to it yet.
    EXPECT_GT(first.z, 0.9f);  // the origin lies straight ahead along +z
    game.Step(120);
    const Vec3 later = game.Object("Watcher").transform().forward();
    const Vec3 toTarget = glm::normalize(Vec3(10, 0, 0) - Vec3(0, 0, -5));
    // A dot product of 0.999 allows an error of about two and a half degrees.
    EXPECT_GT(glm::dot(later, toTarget), 0.999f);
    EXPECT_GT(game.Get<LookAtTarget01>("Watcher").lookPoint.x, 9.0f);
}

}  // namespace
}  // namespace wb::test
