#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

// Sphere queries: layer masks, trigger flags, a stable order and no stale state.

namespace wb {
namespace {

using Hits = std::vector<OverlapHit>;

constexpr std::uint32_t kEveryLayer = ~0u;

class OverlapSphereTest : public physics_test::PhysicsTest {
  protected:
    Hits At(glm::vec3 centre, float radius = 0.5f, std::uint32_t mask = kEveryLayer) {
        return world_.OverlapSphere(centre, radius, mask);
    }
};

TEST_F(OverlapSphereTest, LayerMaskChoosesLayersAndHitsCarryTheTriggerFlag) {
    const ColliderShape ball = ColliderShape::Sphere(0.5f);
    const ColliderId ground = AddSolid(ball, {0.0f, 0.0f, 0.0f}, 0);
    const ColliderId pickup = AddTrigger(ball, {0.2f, 0.0f, 0.0f}, 4);
    const ColliderId enemy = AddSolid(ball, {0.0f, 0.2f, 0.0f}, 31);

    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), (Hits{{ground, false}, {pickup, true}, {enemy, false}}));
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}, 0.5f, (1u << 4) | (1u << 31)),
              (Hits{{pickup, true}, {enemy, false}}));
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}, 0.5f, 1u << 0), (Hits{{ground, false}}));
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}, 0.5f, 0u), Hits{});
}

TEST_F(OverlapSphereTest, LayerMatrixDoesNotFilterQueries) {
    const ColliderId wall = AddSolid(ColliderShape::Box(glm::vec3(1.0f)), {0.0f, 0.0f, 0.0f}, 2);
    world_.SetLayersInteract(2, 2, false);
    world_.SetLayersInteract(2, 0, false);
    EXPECT_EQ(At({1.2f, 0.0f, 0.0f}), (Hits{{wall, false}}));
}

TEST_F(OverlapSphereTest, HitsComeInIdOrderWhateverTheLayout) {
    // Spread in an order unlike the ids, so Bullet's tree order would show.
    std::vector<ColliderId> ids;
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>((i * 17) % 40) * 0.1f - 2.0f;
        const ColliderShape shape =
            i % 2 ? ColliderShape::Sphere(0.3f) : ColliderShape::Box(glm::vec3(0.2f, 0.4f, 0.2f));
        ids.push_back(i % 3 ? AddSolid(shape, {x, 0.0f, 0.0f})
                            : AddTrigger(shape, {x, 0.0f, 0.0f}));
    }
    Step();
    Hits expected;
    for (ColliderId id : ids) expected.push_back({id, (id - ids.front()) % 3 == 0});

    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}, 3.0f), expected);
    MoveTo(ids[5], {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}, 3.0f), expected);
}

TEST_F(OverlapSphereTest, FindsAMovedColliderAtItsNewPlaceBeforeAnyStep) {
    const ColliderId crate = AddSolid(ColliderShape::Box(glm::vec3(0.5f)), {0.0f, 0.0f, 0.0f});
    Step();
    MoveTo(crate, {20.0f, 0.0f, 0.0f});
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), Hits{});
    EXPECT_EQ(At({20.0f, 0.0f, 0.0f}), (Hits{{crate, false}}));

    // A rotation alone moves its corners too.
    world_.SetPose(crate, physics_test::Turned({20.0f, 0.0f, 0.0f}, 45.0f, {0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(At({20.6f, 0.0f, 0.0f}, 0.05f), (Hits{{crate, false}}));
}

TEST_F(OverlapSphereTest, DisabledAndRemovedCollidersVanishAtOnce) {
    const ColliderShape ball = ColliderShape::Sphere(0.5f);
    const ColliderId sleeping = AddSolid(ball, {0.0f, 0.0f, 0.0f});
    const ColliderId gone = AddTrigger(ball, {0.0f, 0.0f, 0.0f});
    Step();
    world_.SetEnabled(sleeping, false);
    world_.Remove(gone);
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), Hits{});

    world_.SetEnabled(sleeping, true);
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), (Hits{{sleeping, false}}));
}

TEST_F(OverlapSphereTest, MovesPendingForTheNextQuerySurviveWhateverHappensMeanwhile) {
    // Each is moved and then removed, switched off and on, rescaled or moved again before
    // anything looks: the next query sees the last word on each, and nothing of the removed.
    const ColliderShape ball = ColliderShape::Sphere(0.4f);
    const ColliderId removed = AddSolid(ball, {0.0f, 0.0f, 0.0f});
    const ColliderId napping = AddSolid(ball, {2.0f, 0.0f, 0.0f});
    const ColliderId grown = AddSolid(ball, {4.0f, 0.0f, 0.0f});
    const ColliderId walker = AddSolid(ball, {6.0f, 0.0f, 0.0f});
    Step();
    MoveTo(removed, {10.0f, 0.0f, 0.0f});
    world_.Remove(removed);
    MoveTo(napping, {12.0f, 0.0f, 0.0f});
    world_.SetEnabled(napping, false);
    MoveTo(napping, {14.0f, 0.0f, 0.0f});
    world_.SetEnabled(napping, true);
    MoveTo(grown, {16.0f, 0.0f, 0.0f});
    world_.SetPose(grown, {{18.0f, 0.0f, 0.0f}, glm::identity<glm::quat>(), glm::vec3(2.0f)});
    world_.SetPose(grown, {{20.0f, 0.0f, 0.0f}, glm::identity<glm::quat>(), glm::vec3(2.0f)});
    MoveTo(walker, {22.0f, 0.0f, 0.0f});
    MoveTo(walker, {24.0f, 0.0f, 0.0f});

    EXPECT_EQ(At({11.0f, 0.0f, 0.0f}, 20.0f),
              (Hits{{napping, false}, {grown, false}, {walker, false}}));
    EXPECT_EQ(At({14.0f, 0.0f, 0.0f}, 0.1f), (Hits{{napping, false}}));
    EXPECT_EQ(At({20.75f, 0.0f, 0.0f}, 0.1f), (Hits{{grown, false}}));  // twice its size
    EXPECT_EQ(At({24.0f, 0.0f, 0.0f}, 0.1f), (Hits{{walker, false}}));
    MoveTo(walker, {26.0f, 0.0f, 0.0f});
    world_.Remove(walker);
    Step();
    EXPECT_EQ(At({26.0f, 0.0f, 0.0f}, 1.0f), Hits{});
}

TEST_F(OverlapSphereTest, AMoveOnALayerNobodyLooksAtIsSeenOnceSomeoneDoes) {
    // The crowd's layer meets no trigger and no query looks at it for a while; then a
    // trigger starts to care, and later the crowd's collider changes layer.
    const ColliderShape ball = ColliderShape::Sphere(0.4f);
    const ColliderId enemy = AddSolid(ball, {0.0f, 0.0f, 0.0f}, 2);
    const ColliderId hero = AddSolid(ball, {-5.0f, 0.0f, 0.0f}, 1);
    const ColliderId trap = AddTrigger(ball, {10.0f, 0.0f, 0.0f}, 3);
    world_.SetLayersInteract(3, 2, false);
    Step();
    MoveTo(enemy, {10.0f, 0.0f, 0.0f});
    EXPECT_EQ(At({-5.0f, 0, 0}, 0.1f, 1u << 1), (Hits{{hero, false}}));
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{});

    world_.SetLayersInteract(3, 2, true);
    EXPECT_EQ(Step(), (std::vector<TriggerEvent>{physics_test::Enter(trap, enemy)}));
    MoveTo(enemy, {20.0f, 0.0f, 0.0f});
    world_.SetLayer(enemy, 4);
    EXPECT_EQ(At({20.0f, 0, 0}, 0.1f, 1u << 4), (Hits{{enemy, false}}));
    EXPECT_EQ(At({10.0f, 0, 0}, 1.0f, ~0u), (Hits{{trap, true}}));
}

TEST_F(OverlapSphereTest, ASparseLayerAndACrowdedOneAnswerAlike) {
    // Thirty on layer 2 send its queries through the broadphase tree; the one on layer 1 is
    // tested on its own. Both count a touch within tolerance and nothing a centimetre off.
    const ColliderShape ball = ColliderShape::Sphere(0.4f);
    std::vector<ColliderId> crowd;
    for (int i = 0; i < 30; ++i) crowd.push_back(AddSolid(ball, {static_cast<float>(i), 0, 0}, 2));
    const ColliderId hero = AddSolid(ball, {5.0f, 0.0f, 0.0f}, 1);
    const std::uint32_t heroLayer = 1u << 1;
    const std::uint32_t crowdLayer = 1u << 2;
    EXPECT_EQ(At({5.9f, 0, 0}, 0.5f, heroLayer), (Hits{{hero, false}}));
    EXPECT_EQ(At({5.92f, 0, 0}, 0.5f, heroLayer), Hits{});
    EXPECT_EQ(At({5.9f, 0, 0}, 0.5f, crowdLayer), (Hits{{crowd[5], false}, {crowd[6], false}}));
    EXPECT_EQ(At({5.92f, 0, 0}, 0.5f, crowdLayer), (Hits{{crowd[6], false}}));

    // Moved, switched off, or moved to another layer: each seen by the next query.
    MoveTo(hero, {40.0f, 0.0f, 0.0f});
    EXPECT_EQ(At({5.0f, 0, 0}, 0.1f, heroLayer), Hits{});
    EXPECT_EQ(At({40.0f, 0, 0}, 0.1f, heroLayer), (Hits{{hero, false}}));
    world_.SetEnabled(hero, false);
    EXPECT_EQ(At({40.0f, 0, 0}, 0.1f, heroLayer), Hits{});
    world_.SetEnabled(hero, true);
    world_.SetLayer(hero, 2);
    world_.SetLayer(crowd[3], 1);
    EXPECT_EQ(At({40.0f, 0, 0}, 0.1f, heroLayer), Hits{});
    EXPECT_EQ(At({40.0f, 0, 0}, 0.1f, crowdLayer), (Hits{{hero, false}}));
    EXPECT_EQ(At({3.0f, 0, 0}, 0.1f, heroLayer), (Hits{{crowd[3], false}}));
    world_.Remove(crowd[3]);
    EXPECT_EQ(At({3.0f, 0, 0}, 0.1f, heroLayer), Hits{});
}

TEST_F(OverlapSphereTest, StaticGeometryIsFoundLikeAnythingElse) {
    const ColliderId floor =
        AddStatic(ColliderShape::Box(glm::vec3(10.0f, 0.5f, 10.0f)), {0.0f, -0.5f, 0.0f}, false);
    EXPECT_EQ(At({3.0f, 0.5f, 3.0f}), (Hits{{floor, false}}));
}

}  // namespace
}  // namespace wb
