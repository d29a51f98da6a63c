#include <gtest/gtest.h>

#include <optional>

#include "frontend/render/RenderList.h"
#include "platform/Scene.h"
#include "tests/support/TestGame.h"

namespace wb {
namespace {

constexpr float kFaded = OccluderFade::kFadedAlpha;

// The follow camera straight behind the hero (south of him, looking north and down), a
// pillar and a grunt between them, and what must stay solid: the hero, the floor under
// him, the wall he stands against and a crate off to the side.
constexpr const char* kRoom = R"(
    {"name": "Camera", "tag": "MainCamera", "components": {"Camera": {
        "target": "Hero", "yaw": 0, "distance": 9, "height": 7.5, "followSharpness": 0}}},
    {"name": "Hero", "children": [
        {"name": "Body", "position": [0, 0.9, 0], "components": {"Mesh": {"shape": "capsule", "size": [0.6, 1.8, 0.6]}}},
        {"name": "Sword", "position": [0.5, 1, -0.4], "components": {"Mesh": {"size": [0.1, 0.1, 1]}}}]},
    {"name": "Floor", "position": [0, -0.1, 0], "components": {"Mesh": {"size": [20, 0.2, 20]}}},
    {"name": "Wall Behind", "position": [0, 1.6, 0.79], "components": {"Mesh": {"size": [8, 3.2, 1]}}},
    {"name": "Crate Aside", "position": [3, 0.45, -2], "components": {"Mesh": {"size": [0.9, 0.9, 0.9]}}},
    {"name": "Pillar", "position": [0, 0, -2.5], "components": {"Collider": {"isStatic": true, "size": [1, 3, 1], "center": [0, 1.5, 0]}},
     "children": [
        {"name": "Base", "position": [0, 0.15, 0], "components": {"Mesh": {"size": [1, 0.3, 1]}}},
        {"name": "Shaft", "position": [0, 1.55, 0], "components": {"Mesh": {"shape": "cylinder", "size": [0.7, 2.5, 0.7]}}},
        {"name": "Cap", "position": [0, 2.9, 0], "components": {"Mesh": {"size": [0.95, 0.22, 0.95]}}}]},
    {"name": "Grunt", "position": [-0.6, 0, -1], "components": {"Collider": {"shape": "capsule", "center": [0, 1, 0]}},
     "children": [
        {"name": "Body", "position": [0, 1, 0], "components": {"Mesh": {"shape": "capsule", "size": [0.8, 2, 0.8]}}},
        {"name": "Club", "position": [-0.7, 1, 0.3], "components": {"Mesh": {"size": [0.15, 0.15, 0.9]}}}]},
    {"name": "Grunt Bar", "position": [0, 2.4, -1.6], "scale": [0.01, 0.01, 0.01], "components": {"UiRect": {"width": 100, "height": 12}, "Sprite": {}}},
    {"name": "Far Bar", "position": [4, 2.4, 4], "scale": [0.01, 0.01, 0.01], "components": {"UiRect": {"width": 100, "height": 12}, "Sprite": {}}}
)";

class OccluderFadeTest : public ::testing::Test {
  protected:
    void Open(const std::string& objects) {
        game.WriteScene("Main", R"({"objects": [)" + objects + "]}");
        game.Start("Main");
        game.Step();
    }

    // Draws frames at 60 a second of real time.
    void Watch(double seconds) {
        for (double end = now_ + seconds; now_ < end - 1e-9; now_ += 1.0 / 60.0) {
            list.Gather(game.engine().scene(), 16.0f / 9.0f, now_);
        }
    }

    // The opacity the mesh of this object is drawn with this frame (none: not drawn).
    std::optional<float> Alpha(const std::string& path) {
        const Vec3 at = game.Object(path).transform().position();
        auto near = [&](const MeshInstance& instance) {
            return glm::distance(Vec3(instance.model[3]), at) < 1e-4f;
        };
        for (int i = 0; i < kShapeCount; ++i) {
            for (const MeshInstance& instance : list.opaque(Shape(i))) {
                if (near(instance)) return instance.color.w;
            }
        }
        for (const RenderList::Translucent& mesh : list.blended()) {
            if (near(mesh.instance)) return mesh.instance.color.w;
        }
        return std::nullopt;
    }

    float WidgetOpacity(const std::string& path) {
        const GameObject* object = &game.Object(path);
        for (const RenderList::WorldWidget& widget : list.worldWidgets()) {
            if (widget.object == object) return widget.opacity;
        }
        ADD_FAILURE() << path << " is not drawn";
        return -1.0f;
    }

    test::TestGame game;
    RenderList list;
    double now_ = 0.0;
};

TEST_F(OccluderFadeTest, WhatStandsBetweenTheCameraAndTheHeroFadesWhole) {
    Open(kRoom);
    Watch(0.5);
    // The pillar's base is below every line of sight, and the grunt's club beside them, but
    // each thing fades whole.
    for (const char* part :
         {"Pillar/Base", "Pillar/Shaft", "Pillar/Cap", "Grunt/Body", "Grunt/Club"}) {
        EXPECT_NEAR(Alpha(part).value_or(-1.0f), kFaded, 1e-5f) << part;
    }
    for (const char* solid : {"Hero/Body", "Hero/Sword", "Floor", "Wall Behind", "Crate Aside"}) {
        EXPECT_EQ(Alpha(solid), 1.0f) << solid;
    }
    // A health bar standing in the world hides him as well as a body does.
    EXPECT_NEAR(WidgetOpacity("Grunt Bar"), kFaded, 1e-5f);
    EXPECT_EQ(WidgetOpacity("Far Bar"), 1.0f);
}

TEST_F(OccluderFadeTest, TheFadeTakesAMomentAndComesBackOnceTheHeroIsClear) {
    Open(kRoom);
    Watch(OccluderFade::kFadeSeconds * 0.5);
    const float halfway = Alpha("Pillar/Shaft").value_or(-1.0f);
    EXPECT_GT(halfway, kFaded);
    EXPECT_LT(halfway, 1.0f);

    Watch(0.5);
    game.Object("Hero").transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    game.Step();  // the camera follows him
    Watch(0.5);
    EXPECT_EQ(Alpha("Pillar/Shaft"), 1.0f);
    EXPECT_EQ(Alpha("Grunt/Body"), 1.0f);
}

TEST_F(OccluderFadeTest, AFollowedHeroWhoIsGoneLeavesNothingFaded) {
    Open(kRoom);
    Watch(0.5);
    ASSERT_NEAR(Alpha("Pillar/Shaft").value_or(-1.0f), kFaded, 1e-5f);
    GameObject& hero = game.Object("Hero");
    hero.SetActive(false);
    Watch(0.5);
    EXPECT_EQ(Alpha("Pillar/Shaft"), 1.0f) << "inactive";
    game.engine().Destroy(hero);
    game.Step();
    Watch(0.5);
    EXPECT_EQ(Alpha("Pillar/Shaft"), 1.0f) << "destroyed";
}

}  // namespace
}  // namespace wb
