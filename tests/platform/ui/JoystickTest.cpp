/*
 * Drives a joystick in a headless game and checks what its listeners hear of touches, keys and the
 * stick. Input is queued on the headless device and takes effect at the next step, so a test steps
 * the game before it looks. While deflected, the joystick calls the move listener once a frame;
 * when the deflection falls to none it calls the end listener once. Both callbacks append to the
 * fixture's lists. Canvas y grows downwards, but the reported y grows upwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 200×200 joystick at the bottom left: centre (150, 570), full deflection at 100 pixels,
// dead zone 0.2. Two listeners stand for the hero's controls.
class JoystickInput : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteScene("Main", R"({"objects": [
            {"name": "UI Root", "children": [
                {"name": "Joystick", "position": [50, -50, 0], "components": {
                    "UiRect": {"width": 200, "height": 200, "anchor": "BottomLeft"},
                    "TouchArea": {},
                    "Joystick": {"deadZone": 0.2, "thumb": "UI Root/Joystick/Thumb"}},
                 "children": [{"name": "Thumb",
                               "components": {"UiRect": {"width": 60, "height": 60}}}]}]},
            {"name": "Hero", "components": {"UiProbe": {"label": "hero"}}},
            {"name": "Camera", "components": {"UiProbe": {"label": "camera"}}}]})");
        game.Start("Main");
        game.Step();
        Listen("Hero", "hero");
    }

    Joystick& joystick() { return game.Get<Joystick>("UI Root/Joystick"); }
    HeadlessInput& input() { return game.engine().system<UiSystem>().headless(); }
    // The probe is the key of the subscription, so a second call with the same path replaces the
    // first callbacks. They capture the name by value because they outlive this call and its
    // reference parameter.
    void Listen(const std::string& path, const std::string& name) {
        joystick().Subscribe(
            game.Get<UiProbe>(path),
            [this, name](Vec2 d) {
                moves.push_back({name, d});
            },
            [this, name] { ends.push_back(name); });
    }
    // With no move yet it gives (-9, -9), which no deflection of length up to 1 can equal, so a
    // comparison fails instead of reading an empty vector.
    Vec2 LastMove() const { return moves.empty() ? Vec2(-9.0f) : moves.back().second; }

    // Before the game: the joystick tells its listeners the move ended as the scene unloads.
    std::vector<std::pair<std::string, Vec2>> moves;
    std::vector<std::string> ends;
    TestGame game;
};

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(JoystickInput, DragFromItsAreaDeflectsEveryFrameAndEndsOnRelease) {
    input().PointerDown(0, 250, 570);  // the right edge: full right
    game.Step();
    ExpectVec(LastMove(), {1.0f, 0.0f});
    input().PointerMove(0, 150, 300);  // far above: limited to full up
    // One move from the first step and one for each of these three make four, though the pointer
    // moved only once. It is 270 pixels above the centre, which is cut to 100.
    game.Step(3);
    EXPECT_EQ(moves.size(), 4u);
    ExpectVec(LastMove(), {0.0f, 1.0f});
    // The thumb is placed in canvas pixels with y downwards, so full up is -100.
    ExpectVec(Vec2(game.Object("UI Root/Joystick/Thumb").transform().localPosition()),
              {0.0f, -100.0f});
    EXPECT_THAT(ends, IsEmpty());

    input().PointerUp(0, 150, 300);
    // The second frame must add neither another end nor a move.
    game.Step(2);
    EXPECT_THAT(ends, ElementsAre("hero"));
    EXPECT_EQ(moves.size(), 4u);
    ExpectVec(Vec2(game.Object("UI Root/Joystick/Thumb").transform().localPosition()),
              {0.0f, 0.0f});
}

TEST_F(JoystickInput, DeadZoneCountsAsNoneAndTheRestGrowsFromZero) {
    input().PointerDown(0, 165, 570);  // 0.15 of full: inside
    game.Step();
    EXPECT_THAT(moves, IsEmpty());
    input().PointerMove(0, 210, 570);  // 0.6 of full: (0.6 - 0.2) / 0.8
    game.Step();
    ExpectVec(LastMove(), {0.5f, 0.0f});
    input().PointerMove(0, 160, 570);  // back inside while still held
    // 10 pixels are 0.1 of full, so the move ends although the pointer is still down.
    game.Step();
    EXPECT_THAT(ends, ElementsAre("hero"));
}

TEST_F(JoystickInput, MovementKeysCombineNormalisedAndTheStickFollows) {
    input().ActionDown("MoveUp");
    input().ActionDown("MoveRight");
    game.Step();
    // Up and right add to (1, 1), of length 1.414; divided by that, each part is 0.7071, so a
    // diagonal has length 1 like a straight move.
    ExpectVec(LastMove(), {0.70710677f, 0.70710677f});
    input().ActionUp("MoveUp");
    game.Step();
    ExpectVec(LastMove(), {1.0f, 0.0f});
    input().ActionUp("MoveRight");
    game.Step();
    EXPECT_THAT(ends, ElementsAre("hero"));

    input().Stick(0.1f, 0.1f);  // resting stick noise
    game.Step();
    // The noise has length 0.141, inside the dead zone of 0.2, so the count stays at the two
    // frames in which keys were held.
    EXPECT_EQ(moves.size(), 2u);
    input().Stick(0.0f, -2.0f);
    game.Step();
    ExpectVec(LastMove(), {0.0f, -1.0f});
    input().Stick(0.0f, 0.0f);
    game.Step();
    EXPECT_THAT(ends, ElementsAre("hero", "hero"));
}

TEST_F(JoystickInput, SubscribingTwiceReplacesAndGoneSubscribersAreSkipped) {
    // SetUp has already subscribed the hero, so this is its second subscription.
    Listen("Hero", "hero again");
    Listen("Camera", "camera");
    input().ActionDown("MoveLeft");
    game.Step();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].first, "hero again");
    EXPECT_EQ(moves[1].first, "camera");

    game.engine().Destroy(game.Object("Camera"));
    game.Step();
    // The key is still held, so the hero also heard the frame in which the camera went; that move
    // is dropped here.
    moves.clear();
    joystick().Unsubscribe(game.Get<UiProbe>("Hero"));
    Listen("Hero", "hero");
    game.Step();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, "hero");

    // Unsubscribing takes the listener out without telling it that the move ended, and the key
    // release then finds nobody to tell.
    joystick().Unsubscribe(game.Get<UiProbe>("Hero"));
    input().ActionUp("MoveLeft");
    game.Step();
    EXPECT_THAT(ends, IsEmpty());
}

TEST_F(JoystickInput, SwitchingItOffEndsTheMove) {
    input().PointerDown(0, 250, 570);
    game.Step();
    game.Object("UI Root/Joystick").SetActive(false);
    // The end arrives within SetActive itself, with no step in between.
    EXPECT_THAT(ends, ElementsAre("hero"));
    input().ActionDown("MoveDown");
    game.Step();
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(JoystickInput, WorksWhileGameTimeIsStopped) {
    game.engine().time().SetTimeScale(0.0f);
    // Game time stands still from here, yet each step must still read the input and call the
    // listeners.
    game.Step();
    input().ActionDown("MoveDown");
    game.Step();
    ExpectVec(LastMove(), {0.0f, -1.0f});
}

}  // namespace
}  // namespace wb::test
