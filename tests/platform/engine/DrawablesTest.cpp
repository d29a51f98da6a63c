/*
 * Steps a small scene frame by frame to check how a weapon trail and a one-shot effect age and
 * vanish. The step counts rest on 60 frames a second, so 15 steps are a quarter of a second.
 */
#include <gtest/gtest.h>

#include "platform/render/Effect.h"
#include "platform/render/Mesh.h"
#include "platform/render/WeaponTrail.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

TEST(WeaponTrail, SamplesTheBladeWhileEmittingAndFadesThemOut) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "Sword", "position": [1, 0, 0],
        "components": {"WeaponTrail": {"tip": [0, 2, 0], "lifetime": 0.25}}}]})");
    game.Start("Main");
    WeaponTrail& trail = game.Get<WeaponTrail>("Sword");
    game.Step(5);
    EXPECT_TRUE(trail.samples().empty());
    trail.SetEmit(true);
    game.Step(10);
    ASSERT_EQ(trail.samples().size(), 10u);
    // The tip is given relative to the sword, so its position of 1 along x is added.
    EXPECT_EQ(trail.samples().back().tip, Vec3(1, 2, 0));
    EXPECT_GT(trail.Opacity(trail.samples().back()), trail.Opacity(trail.samples().front()));
    trail.SetEmit(false);
    // Stopped time must stop ageing too: 30 steps are twice the trail's lifetime.
    game.engine().time().SetTimeScale(0.0f);
    game.Step(30);
    EXPECT_EQ(trail.samples().size(), 10u);  // frozen with the game
    game.engine().time().SetTimeScale(1.0f);
    game.Step(15);
    EXPECT_TRUE(trail.samples().empty());
}

TEST(Effect, GrowsFadesAndRemovesItselfAfterItsLifetime) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "Puff", "components": {
        "Mesh": {"shape": "sphere", "color": [1, 1, 1, 0.8]},
        "Effect": {"lifetime": 0.5, "startScale": 1, "endScale": 3}}}]})");
    game.Start("Main");
    Ref<GameObject> puff(game.Object("Puff"));
    game.Step(15);  // half its life: it ages from its first frame on
    // Half-way from scale 1 to 3 is 2, and half of the starting alpha of 0.8 is 0.4.
    EXPECT_NEAR(puff->transform().localScale().x, 2.0f, 0.01f);
    EXPECT_NEAR(puff->GetComponent<Mesh>()->color.w, 0.4f, 0.01f);
    game.Step(15);
    EXPECT_FALSE(puff);
}

}  // namespace
}  // namespace wb::test
