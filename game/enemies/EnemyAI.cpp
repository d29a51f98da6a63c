/*
 * Runs an enemy from its distance to the hero. OnStart gathers the references; each frame then
 * notes whether a swing has begun, picks patrol, chase or attack, and last reacts to the hero's
 * death. The navigation agent is given destinations only at start and on patrol; in the nearer
 * bands it is stopped and the code sets just animator parameters and facing. The rule at the end
 * rejects scene data that the frame step could not work with.
 */
#include "game/enemies/EnemyAI.h"

#include "game/core/Tags.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "platform/SceneData.h"
#include "platform/animation/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/NavAgent.h"

namespace wb {

namespace {
// This name keeps the agent the scene gave it and gets no first destination.
constexpr const char* kSceneAgentName = "EnemyGrunt";
}  // namespace

void EnemyAI::OnStart() {
    bodyCollider = Ref<Collider>(GetComponent<Collider>());
    animController = Ref<Animator>(GetComponent<Animator>());
    GameObject* hero = engine().FindWithTag(Tags::player);
    playerTransform = Ref<GameObject>(hero);
    // The loader rejects an enemy without waypoints; this guards one made by hand.
    if (waypoints.empty()) return;
    if (gameObject().name() != kSceneAgentName) {
        navAgent = Ref<NavAgent>(GetComponent<NavAgent>());
        if (navAgent && waypoints[0]) {
            navAgent->SetDestination(waypoints[0]->transform().position());
        }
    }
    selfTransform = Ref<GameObject>(gameObject());
    enemyHealth = Ref<EnemyHealth>(GetComponent<EnemyHealth>());
    if (hero) heroHealth = Ref<PlayerHealth>(hero->GetComponent<PlayerHealth>());
}

void EnemyAI::OnFrame() {
    // enemyHealth stays unset when OnStart returned early for lack of waypoints, so this check
    // also keeps Patrol from taking a remainder by zero.
    if (!selfTransform || !playerTransform || !enemyHealth) return;
    // Must come before Attack, which reads the swing state noted here.
    NoteSwingStart();
    const Vec3 hero = playerTransform->transform().position();
    const float distance = glm::distance(selfTransform->transform().position(), hero);
    if (enemyHealth->realHealth > 0.0f) {
        // Both limits belong to the nearer band: at exactly 7.0 the enemy chases, at exactly 2.5
        // it attacks.
        if (distance > kChaseDistance) {
            Patrol();
            if (navAgent) navAgent->Resume();
        } else {
            if (navAgent) navAgent->Stop();
            if (distance > kAttackDistance) {
                Chase();
            } else {
                Attack();
            }
            FaceHero();
        }
    } else {
        if (navAgent) navAgent->Stop();
        if (bodyCollider) bodyCollider->SetEnabled(false);
    }
    // Placed after the bands so that the Stop in EnemyVictory overrides the Resume a patrolling
    // enemy got in the same frame.
    if (heroHealth && heroHealth->realHealth <= 0.0f) EnemyVictory();
    if (victoryStarted) EnemyIsVictory();
}

void EnemyAI::SetParameters(float speed, bool run) {
    if (!animController) return;
    animController->SetFloat("Speed", speed);
    // Patrol and chase both pass through here, so an attack request is dropped once the hero is
    // out of reach.
    animController->SetBool("Attack", false);
    animController->SetBool("Run", run);
}

void EnemyAI::Patrol() {
    if (!navAgent) return;
    if (navAgent->remainingDistance() != 0.0f) {
        SetParameters(1.0f, false);
        return;
    }
    SetParameters(0.0f, false);
    // With three waypoints the index runs 0, 1, 2, 0. An empty slot still takes its turn but sets
    // no destination.
    waypointIndex = (waypointIndex + 1) % static_cast<int32_t>(waypoints.size());
    if (const Ref<GameObject>& next = waypoints[static_cast<std::size_t>(waypointIndex)]) {
        navAgent->SetDestination(next->transform().position());
    }
}

void EnemyAI::Chase() {
    // chaseSpeed goes only to the animator's Speed parameter; no position is changed here.
    SetParameters(chaseSpeed, true);
}

void EnemyAI::NoteSwingStart() {
    const bool now = animController && animController->IsPlaying("Base Layer.Attack");
    // A swing straight after the last one starts its clip over without a frame between.
    const float played = now ? animController->normalizedTime() : 0.0f;
    // Played time falling from 0.9 to 0.1 between frames marks a new swing although the state
    // never left Attack.
    if (now && (!swinging || played < swingPlayed)) swingStartedAt = engine().time().time();
    swinging = now;
    swingPlayed = played;
}

// With an interval of 1, a swing begun at 10.0 and cut short at 10.4 keeps the flag off until
// 11.0. The start time is initially far in the past, so the first attack does not wait.
void EnemyAI::Attack() {
    // A swing under way goes on into the next; one cut short by a hit waits out the rest.
    const bool rested = engine().time().time() - swingStartedAt >= swingInterval;
    if (animController) animController->SetBool("Attack", swinging || rested);
}

void EnemyAI::FaceHero() {
    // Turned about the vertical only, so an enemy on a step never leans at the hero.
    Transform& self = selfTransform->transform();
    Vec3 target = playerTransform->transform().position();
    target.y = self.position().y;
    self.LookAt(target);
}

void EnemyAI::EnemyVictory() {
    if (animController) animController->SetBool("Victory", true);
    victoryStarted = true;
    if (navAgent) navAgent->Stop();
}

// Must follow EnemyVictory, which raises the flag again each frame the hero is dead: during Stand
// the frame ends with it lowered.
void EnemyAI::EnemyIsVictory() {
    if (animController && animController->IsPlaying("Base Layer.Stand")) {
        animController->SetBool("Victory", false);
    }
}

namespace {

const FieldAssignment* Assigned(const ComponentDef& component, std::string_view field) {
    for (const FieldAssignment& assignment : component.fields) {
        if (assignment.field->name == field) return &assignment;
    }
    return nullptr;
}

// A missing field, an empty list and an empty path count as unset; a value of another kind counts
// as set.
bool SetsSomething(const FieldAssignment* assignment) {
    if (!assignment) return false;
    if (const auto* list = std::get_if<DataList>(&assignment->value.value)) return !list->empty();
    if (const auto* ref = std::get_if<PathRef>(&assignment->value.value)) return !ref->empty();
    return true;
}

// The per-frame step relies on both from the first frame.
std::optional<RuleFailure> CheckEnemyAI(const ObjectDef& object, const ComponentDef& component) {
    if (!SetsSomething(Assigned(component, "waypoints"))) {
        return RuleFailure{"/waypoints", "an enemy needs at least one waypoint to patrol"};
    }
    // OnStart looks up no agent for this name, and without one Patrol returns at once.
    if (object.name == kSceneAgentName && !SetsSomething(Assigned(component, "navAgent"))) {
        return RuleFailure{"/navAgent", std::string("an object named \"") + kSceneAgentName +
                                            "\" takes its navigation agent from the scene"};
    }
    return std::nullopt;
}

}  // namespace

}  // namespace wb

using wb::EnemyAI;

WB_COMPONENT(EnemyAI) {
    type.Field("selfTransform", &EnemyAI::selfTransform)
        .Field("waypoints", &EnemyAI::waypoints)
        .Field("chaseSpeed", &EnemyAI::chaseSpeed)
        .Field("navAgent", &EnemyAI::navAgent)
        .Field("swingInterval", &EnemyAI::swingInterval)
        .Positive()
        .Rule(&wb::CheckEnemyAI);
}
