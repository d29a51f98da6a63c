#pragma once

#include <optional>

#include "platform/Engine.h"

namespace wb {

class Animator;
class BossHealth;
class PlayerHealth;

// What the boss and the mini-boss share: finding the hero, facing it, and choosing an
// animation by the distance to it. Each opponent keeps its own fields; these helpers
// only work on them.
namespace Opponent {

// Beyond this the opponent does nothing at all.
inline constexpr float kEngageRange = 15.0f;
inline constexpr float kSwingReach = 2.5f;
inline constexpr float kCloseReach = 0.5f;

struct Hero {
    Ref<GameObject> playerTransform;
    Ref<PlayerHealth> heroHealth;
};
Hero FindHero(Engine& engine);

// The straight-line distance to the hero; nothing while the hero is gone.
std::optional<float> DistanceTo(const Component& self, const Hero& hero);
// Turns to face the hero while the opponent still lives.
void FaceHero(Component& self, const Hero& hero, const Ref<BossHealth>& health);
bool HeroDead(const Hero& hero);
// Walks beyond `ringReach`, then ring attack, weapon swing and close skill as it nears.
void WriteBand(const Ref<Animator>& animator, float distance, float ringReach);
void StopAll(const Ref<Animator>& animator);

}  // namespace Opponent
}  // namespace wb
