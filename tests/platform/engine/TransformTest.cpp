/*
 * Tests world and local values, reparenting, LookAt and movement on a parent with one child. The
 * parent stands at x = 10, turned 90 degrees about Y, so its own +Z points along world +X, and the
 * expected numbers follow from that. The scene is loaded afresh for each test because the tests
 * move its objects.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteScene(
            "Main",
            R"({"objects": [{"name": "Parent", "position": [10, 0, 0], "rotation": [0, 90, 0],
                                                  "children": [{"name": "Child", "position": [0, 0, 2]}]}]})");
        game.Start("Main");
    }
    TestGame game;
};

TEST_F(Transforms, ChildWorldValuesFollowTheParent) {
    Transform& child = game.Object("Parent/Child").transform();
    ExpectNear(child.position(), {12, 0, 0});  // the parent faces +X
    ExpectNear(child.forward(), {1, 0, 0});
    // The world origin lies 10 behind the parent along its forward axis, hence local z = -10.
    child.SetPosition({0, 0, 0});
    ExpectNear(child.localPosition(), {0, 0, -10});
    // Detaching must keep the world position; keeping the local one would put the child at z =
    // -10.
    child.SetParent(nullptr);
    ExpectNear(child.position(), {0, 0, 0});
    EXPECT_EQ(game.engine().Find("Child"), &child.gameObject());
}

TEST_F(Transforms, LookAtNeverProducesNaN) {
    Transform& t = game.Object("Parent").transform();
    const Quat before = t.rotation();
    // A target at its own position gives no direction, so the rotation must stay exactly as it
    // was.
    t.LookAt(t.position());
    EXPECT_EQ(t.rotation(), before);
    t.LookAt(t.position() + Vec3(0, 5, 0));  // straight up
    const Quat up = t.rotation();
    EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z) || std::isnan(up.w));
    ExpectNear(t.forward(), {0, 1, 0});
    t.LookAt(t.position() + Vec3(-3, 0, 0));
    ExpectNear(t.forward(), {-1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
}

TEST_F(Transforms, TranslateAndRotateInOwnOrWorldAxes) {
    Transform& t = game.Object("Parent").transform();
    t.Translate({0, 0, 1});  // own forward is +X
    ExpectNear(t.position(), {11, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.position(), {11, 0, 1});
    // Adds to the starting 90 degrees, giving a heading of 180.
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {0, 0, -1});
    const Vec3 euler = t.eulerAngles();
    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
}

}  // namespace
}  // namespace wb::test
