#pragma once

#include <vector>

#include "platform/Engine.h"

namespace wb {

class Animator;
class Collider;
class EnemyHealth;
class NavAgent;
class PlayerHealth;

// The behaviour of a common enemy, by its distance to the hero: it patrols its
// waypoints on the navigation agent while the hero is far, runs at him when he is
// near and attacks within reach. Once its health is gone it stops and can no longer be
// hit; once the hero is dead it celebrates.
class EnemyAI final : public Component {
  public:
    // Bands of straight-line distance to the hero: beyond kChaseDistance it patrols,
    // within kAttackDistance it attacks, in between it chases.
    static constexpr float kChaseDistance = 7.0f;
    static constexpr float kAttackDistance = 2.5f;

    Ref<GameObject> selfTransform;
    std::vector<Ref<GameObject>> waypoints;
    float chaseSpeed = 1.0f;
    Ref<NavAgent> navAgent;
    // The least game time from the start of one swing to the next, so that a swing cut
    // short by a hit is not followed at once by another a person cannot read.
    float swingInterval = 1.0f;

    void OnStart() override;
    void OnFrame() override;

    int32_t currentWaypoint() const { return waypointIndex; }

  private:
    void Patrol();
    void Chase();
    void Attack();
    void EnemyVictory();
    void EnemyIsVictory();
    void FaceHero();
    void NoteSwingStart();
    void SetParameters(float speed, bool run);

    int32_t waypointIndex = 0;
    Ref<Collider> bodyCollider;
    Ref<GameObject> playerTransform;
    Ref<Animator> animController;
    Ref<EnemyHealth> enemyHealth;
    Ref<PlayerHealth> heroHealth;
    bool victoryStarted = false;
    bool swinging = false;
    float swingPlayed = 0.0f;
    double swingStartedAt = -1e9;
};

}  // namespace wb
