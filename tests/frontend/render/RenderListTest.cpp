/*
 * Checks what RenderList::Gather picks out of a scene, by reading its lists rather than by
 * drawing. Most tests hand a few JSON objects to the fixture, which writes them as a scene, starts
 * it and gathers it at a fixed time; the test then reads the meshes, shadows, lights and view left
 * in the shared list. Two tests gather again themselves, one after turning the camera and one at
 * many moments in time. The expected values are worked out from the positions in each scene, so
 * moving an object there can change what its test proves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/render/RenderList.h"
#include "platform/Scene.h"
#include "tests/support/TestGame.h"

namespace wb {
namespace {

constexpr double kNoon = 0.0;  // real time for the flicker; irrelevant where nothing flickers

// Opaque meshes are kept in one list per shape, so the total has to be summed. Blended and
// additive meshes are not in it, which is why it can differ from meshCount().
int OpaqueCount(const RenderList& list) {
    int count = 0;
    for (int i = 0; i < kShapeCount; ++i) count += static_cast<int>(list.opaque(Shape(i)).size());
    return count;
}

class RenderListTest : public ::testing::Test {
  protected:
    // The objects are the inside of a JSON array: separated by commas, with none after the last.
    // The 16:9 aspect given here decides how far to the sides the camera sees, which the culling
    // test depends on.
    RenderList& Gather(const std::string& objects) {
        game.WriteScene("Main", R"({"objects": [)" + objects + "]}");
        game.Start("Main");
        list.Gather(game.engine().scene(), 16.0f / 9.0f, kNoon);
        return list;
    }

    test::TestGame game;
    RenderList list;
};

TEST_F(RenderListTest, DrawsOnlyActiveObjectsAndEnabledMeshes) {
    Gather(R"(
        {"name": "Shown", "components": {"Mesh": {"shape": "sphere"}}},
        {"name": "Off", "components": {"Mesh": {"enabled": false}}},
        {"name": "Hidden Parent", "active": false,
         "children": [{"name": "Child", "components": {"Mesh": {}}}]},
        {"name": "Two", "components": {"Mesh": {"shape": "cone"}, "Mesh#2": {"shape": "cone"}}}
    )");
    EXPECT_EQ(list.opaque(Shape::Sphere).size(), 1u);
    EXPECT_EQ(list.opaque(Shape::Cone).size(), 2u);
    // One sphere and two cones. The child is active itself and is left out because its parent is
    // not; both meshes of the object that has two are counted.
    EXPECT_EQ(OpaqueCount(list), 3);
    EXPECT_EQ(list.meshCount(), 3);
}

// The camera stands at z = -10 and, not being rotated, looks along +Z. That puts z = -20 behind it
// and x = 60 far off to the side at a depth of only 10.
TEST_F(RenderListTest, LeavesOutWhatTheCameraCannotSeeButKeepsItsShadow) {
    Gather(R"(
        {"name": "Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": {"Camera": {}}},
        {"name": "Ahead", "position": [0, 1, 0], "components": {"Mesh": {}}},
        {"name": "Edge", "position": [18, 1, 10], "components": {"Mesh": {"size": [4, 4, 4]}}},
        {"name": "Behind", "position": [0, 0.5, -20], "components": {"Mesh": {"blobShadow": true}}},
        {"name": "Aside", "position": [60, 1, 0], "components": {"Mesh": {"shape": "sphere"}}}
    )");
    // A big box whose middle is out of the picture still reaches into it.
    EXPECT_EQ(list.opaque(Shape::Box).size(), 2u);
    EXPECT_TRUE(list.opaque(Shape::Sphere).empty());
    // Ahead and Edge. A mesh that is culled is not counted either.
    EXPECT_EQ(list.meshCount(), 2);
    // The one mesh that asks for a shadow is the one behind the camera, so a shadow must not be
    // dropped along with its mesh.
    EXPECT_EQ(list.shadows().size(), 1u);
}

TEST_F(RenderListTest, SortsSeeThroughMeshesFarthestFirstAndGlowingOnesAdd) {
    Gather(R"(
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": {"Camera": {}}},
        {"name": "Near", "position": [0, 0, -5], "components": {"Mesh": {"color": [1, 0, 0, 0.5]}}},
        {"name": "Far", "position": [0, 0, 8], "components": {"Mesh": {"shape": "sphere", "color": [0, 1, 0, 0.5]}}},
        {"name": "Middle", "position": [0, 0, 2], "components": {"Mesh": {"color": [0, 0, 1, 0.5]}}},
        {"name": "Spark", "components": {"Mesh": {"color": [1, 1, 0, 0.4], "emissive": true}}},
        {"name": "Gone", "components": {"Mesh": {"color": [1, 1, 1, 0]}}}
    )");
    // The depths from the camera are 5, 18 and 12 in scene order, so neither that order nor its
    // reverse passes by luck. Column 3 of the model matrix holds the position.
    std::vector<float> order;
    for (const auto& mesh : list.blended()) order.push_back(mesh.instance.model[3].z);
    EXPECT_THAT(order, ::testing::ElementsAre(8.0f, 2.0f, -5.0f));
    EXPECT_EQ(list.blended().front().shape, Shape::Sphere);
    // Spark is see-through as well, but emissive sends it here instead of to the blended list.
    // Adding light gives the same sum in any order, so this list needs no sorting.
    EXPECT_EQ(list.additive(Shape::Box).size(), 1u);
    EXPECT_EQ(OpaqueCount(list), 0) << "see-through meshes are not drawn with the opaque ones";
    // Three blended and one additive; alpha 0 leaves the fifth out.
    EXPECT_EQ(list.meshCount(), 4) << "a fully faded mesh is not drawn at all";
}

TEST_F(RenderListTest, KeepsTheEightPointLightsNearestTheCamera) {
    std::string objects =
        R"({"name": "Camera", "tag": "MainCamera", "components": {"Camera": {}}},
           {"name": "Sun", "rotation": [90, 0, 0], "components": {"Light": {"kind": "directional", "intensity": 2}}})";
    // Written from the farthest to the nearest: keeping the first eight in scene order would give
    // 10 down to 3 instead of 1 to 8.
    for (int i = 10; i >= 1; --i) {
        objects += R"(, {"name": "Light )" + std::to_string(i) + R"(", "position": [0, 0, )" +
                   std::to_string(i) + R"(], "components": {"Light": {}}})";
    }
    // At 0.5 this would be the nearest light of all, so finding z = 1 at the front also shows that
    // disabled lights are skipped.
    objects +=
        R"(, {"name": "Off", "position": [0, 0, 0.5], "components": {"Light": {"enabled": false}}})";
    Gather(objects);
    ASSERT_EQ(list.pointLights().size(), 8u);
    EXPECT_EQ(list.pointLights().front().position.z, 1.0f);
    EXPECT_EQ(list.pointLights().back().position.z, 8.0f);
    // The sun is held apart from the point lights and takes none of their eight places.
    ASSERT_TRUE(list.sun());
    EXPECT_NEAR(list.sun()->direction.y, -1.0f, 1e-5f) << "pitched 90 degrees: straight down";
}

// Lights are given as a bit mask, where bit i stands for pointLights()[i]. The camera is 14 units
// from Near Light and about 23 from Far Light, so Near Light is bit 0 and Far Light bit 1. The
// order is asserted first because the masks below mean nothing without it.
TEST_F(RenderListTest, EachMeshIsLitOnlyByTheLightsThatReachIt) {
    Gather(R"(
        {"name": "Camera", "tag": "MainCamera", "position": [0, 5, -12], "components": {"Camera": {}}},
        {"name": "Near Light", "position": [-6, 1, 0], "components": {"Light": {"range": 3}}},
        {"name": "Far Light", "position": [6, 1, 10], "components": {"Light": {"range": 3}}},
        {"name": "By Near", "position": [-5, 0.5, 0], "components": {"Mesh": {}}},
        {"name": "By Far", "position": [6, 0.5, 9], "components": {"Mesh": {"shape": "sphere"}}},
        {"name": "Between", "position": [0, 0.5, 5], "components": {"Mesh": {}}},
        {"name": "Floor", "position": [0, 0, 5], "scale": [16, 0.2, 16], "components": {"Mesh": {}}},
        {"name": "Glow", "position": [-6, 1, 0.5], "components": {"Mesh": {"emissive": true}}},
        {"name": "Glass", "position": [6, 1, 9.5], "components": {"Mesh": {"color": [1, 1, 1, 0.5]}}}
    )");
    ASSERT_EQ(list.pointLights().size(), 2u);
    ASSERT_EQ(list.pointLights()[0].position.x, -6.0f) << "the light nearer the camera comes first";
    // opaqueLights runs parallel to opaque: the same index is the same mesh. Meshes are found by
    // their exact position, so no two of one shape may share a place. -1 matches none of the
    // expected masks.
    const auto lightsAt = [&](Shape shape, Vec3 position) {
        const std::vector<MeshInstance>& meshes = list.opaque(shape);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (Vec3(meshes[i].model[3]) == position) return int(list.opaqueLights(shape)[i]);
        }
        ADD_FAILURE() << "no mesh at " << position.x << ", " << position.y << ", " << position.z;
        return -1;
    };
    EXPECT_EQ(lightsAt(Shape::Box, {-5, 0.5f, 0}), 0b01);
    EXPECT_EQ(lightsAt(Shape::Sphere, {6, 0.5f, 9}), 0b10);
    EXPECT_EQ(lightsAt(Shape::Box, {0, 0.5f, 5}), 0) << "out of both lights' reach";
    // The middle is about 7.9 from each light, well past the range of 3. The floor spans x from -8
    // to 8 and z from -3 to 13, so both lights hang less than a unit above it. A test by middle
    // points alone would leave it dark.
    EXPECT_EQ(lightsAt(Shape::Box, {0, 0, 5}), 0b11)
        << "the floor's middle is far from both lights, but its ends lie under them";
    EXPECT_EQ(lightsAt(Shape::Box, {-6, 1, 0.5f}), 0) << "a glowing mesh is not lit";
    ASSERT_EQ(list.blended().size(), 1u);
    // Blended meshes carry their mask in their own entry, since sorting them would break a
    // parallel list.
    EXPECT_EQ(list.blended()[0].lights, 0b10);
}

TEST_F(RenderListTest, SmallRoundMeshesAreDrawnWithFewerFacets) {
    // A 60-degree view: half the view's height at distance d spans d * tan(30°).
    Gather(R"(
        {"name": "Camera", "tag": "MainCamera", "components": {"Camera": {"fieldOfView": 60}}},
        {"name": "Near", "position": [0, 0, 5], "components": {"Mesh": {"shape": "sphere"}}},
        {"name": "Far", "position": [0, 0, 40], "components": {"Mesh": {"shape": "sphere"}}},
        {"name": "Farther", "position": [0, 0, 80], "components": {"Mesh": {"shape": "sphere"}}},
        {"name": "Spear", "position": [3, 0, 80], "components": {"Mesh": {"shape": "cylinder", "size": [0.1, 6, 0.1]}}},
        {"name": "Crate", "position": [-3, 0, 80], "components": {"Mesh": {"shape": "box"}}}
    )");
    // Finds a mesh by shape and depth. Three meshes share z = 80, but each has a different shape
    // and so a list of its own.
    const auto detailAt = [&](Shape shape, float z) {
        const std::vector<MeshInstance>& meshes = list.opaque(shape);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (meshes[i].model[3].z == z) return int(list.opaqueDetail(shape)[i]);
        }
        ADD_FAILURE() << "no mesh at z = " << z;
        return -1;
    };
    EXPECT_EQ(detailAt(Shape::Sphere, 5), 0) << "near the camera: as authored";
    // The radius is 0.5 and half the view at 40 is 40 * 0.577 = 23.1 high, so the sphere takes 0.5
    // / 23.1 * 360 = 7.8 pixels.
    EXPECT_EQ(detailAt(Shape::Sphere, 40), 1) << "8 of 360 pixels from middle to edge: coarser";
    EXPECT_EQ(detailAt(Shape::Sphere, 80), 2) << "half that: coarser again";
    // Half its length is 3, about 23 pixels at this distance. Its thickness alone would come to
    // less than half a pixel.
    EXPECT_EQ(detailAt(Shape::Cylinder, 80), 0) << "a long thin mesh is judged by its length";
    EXPECT_EQ(detailAt(Shape::Box, 80), 0) << "a box has nothing to spare";
}

TEST_F(RenderListTest, ViewsFromTheTaggedCameraAndShowsPlusXOnTheRight) {
    Gather(R"(
        {"name": "Other", "position": [50, 50, 50], "components": {"Camera": {}}},
        {"name": "Main", "tag": "MainCamera", "position": [0, 5, -8], "components": {"Camera": {"fieldOfView": 60}}},
        {"name": "Aim", "position": [0, 0, 0]}
    )");
    // The camera turns after the fixture has gathered, so the list still holds the old view until
    // the next Gather.
    game.Object("Main").transform().LookAt(Vec3(0.0f));
    list.Gather(game.engine().scene(), 16.0f / 9.0f, kNoon);
    EXPECT_EQ(list.view().position, Vec3(0.0f, 5.0f, -8.0f));
    const Mat4 clip = list.view().projection * list.view().view;
    auto screenX = [&](Vec3 world) {
        const Vec4 p = clip * Vec4(world, 1.0f);
        return p.x / p.w;
    };
    EXPECT_NEAR(screenX(Vec3(0.0f)), 0.0f, 1e-5f);
    // The camera is 9.43 from the origin, so x = 2 lands at 2 / (9.43 * 0.577 * 1.778) = 0.207.
    // The margin is thin: a farther camera or a wider view fails here.
    EXPECT_GT(screenX(Vec3(2.0f, 0.0f, 0.0f)), 0.2f);
    EXPECT_LT(screenX(Vec3(-2.0f, 0.0f, 0.0f)), -0.2f);
    const Vec4 ahead = clip * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_GT(ahead.w, 0.0f) << "what the camera looks at is in front of it";
}

TEST_F(RenderListTest, BlobShadowsLieOnTheFloorAndFadeWithHeight) {
    Gather(R"(
        {"name": "Standing", "position": [1, 0.5, 2], "components": {"Mesh": {"size": [1, 1, 1], "blobShadow": true}}},
        {"name": "Jumping", "position": [4, 2.5, 0], "components": {"Mesh": {"size": [1, 1, 1], "blobShadow": true}}},
        {"name": "Flying", "position": [8, 9, 0], "components": {"Mesh": {"blobShadow": true}}},
        {"name": "Shadowless", "components": {"Mesh": {}}}
    )");
    // Flying is too high to leave a shadow and Shadowless asks for none. The two that remain are
    // read by index, in scene order.
    ASSERT_EQ(list.shadows().size(), 2u);
    const RenderList::BlobShadow& standing = list.shadows()[0];
    const RenderList::BlobShadow& jumping = list.shadows()[1];
    // The shadow keeps the mesh's x and z, but its height is the ground's and not the mesh's 0.5.
    EXPECT_EQ(standing.center, Vec3(1.0f, RenderList::kGroundHeight, 2.0f));
    EXPECT_GT(standing.radius, 0.5f);
    EXPECT_GT(standing.strength, jumping.strength);
    EXPECT_GT(jumping.strength, 0.0f);
}

TEST_F(RenderListTest, FlickerDimsATorchButNeverLightsItBeyondItsColour) {
    Gather(
        R"({"name": "Torch", "components": {"Light": {"color": [1, 1, 1, 1], "intensity": 1, "flicker": 0.5}}})");
    float dimmest = 1.0f, brightest = 0.0f;
    // Ten seconds at 60 frames a second. The scene is not stepped, so the time passed to Gather is
    // all that changes between frames.
    for (int frame = 0; frame < 600; ++frame) {
        list.Gather(game.engine().scene(), 1.0f, frame / 60.0);
        ASSERT_EQ(list.pointLights().size(), 1u);
        dimmest = std::min(dimmest, list.pointLights()[0].color.x);
        brightest = std::max(brightest, list.pointLights()[0].color.x);
    }
    // A flicker of 0.5 may take away at most half: 1 * (1 - 0.5) = 0.5. The small slack is for
    // float rounding.
    EXPECT_GE(dimmest, 0.5f - 1e-5f);
    EXPECT_LE(brightest, 1.0f + 1e-5f);
    EXPECT_GT(brightest - dimmest, 0.1f) << "it flickers";
}

}  // namespace
}  // namespace wb
