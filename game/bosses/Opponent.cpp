/*
 * Stateless helpers that an opponent calls in order each frame: DistanceTo, FaceHero, HeroDead,
 * then StopAll or WriteBand. They share the Hero that FindHero fills once, and tolerate its
 * references being empty.
 */
#include "game/bosses/Opponent.h"

#include "game/bosses/BossHealth.h"
#include "game/core/Tags.h"
#include "game/player/PlayerHealth.h"
#include "platform/animation/Animator.h"

namespace wb::Opponent {

Hero FindHero(Engine& engine) {
    Hero hero;
    if (GameObject* found = engine.FindWithTag(Tags::player)) {
        hero.playerTransform = Ref<GameObject>(found);
        hero.heroHealth = Ref<PlayerHealth>(found->GetComponent<PlayerHealth>());
    }
    return hero;
}

std::optional<float> DistanceTo(const Component& self, const Hero& hero) {
    if (!hero.playerTransform) return std::nullopt;
    return glm::distance(hero.playerTransform->transform().position(), self.transform().position());
}

void FaceHero(Component& self, const Hero& hero, const Ref<BossHealth>& health) {
    if (hero.playerTransform && health && health->bossHealth > 0.0f) {
        self.transform().LookAt(hero.playerTransform->transform().position());
    }
}

bool HeroDead(const Hero& hero) {
    // A hero without a PlayerHealth counts as alive.
    return hero.heroHealth && hero.heroHealth->realHealth <= 0.0f;
}

namespace {
// Writes all four flags every time, so a flag from an earlier band cannot linger.
void Write(const Ref<Animator>& animator, bool walk, bool ring, bool swing, bool close) {
    if (!animator) return;
    animator->SetBool("Walk", walk);
    animator->SetBool("Skill1", ring);
    animator->SetBool("Skill2", swing);
    animator->SetBool("Skill3", close);
}
}  // namespace

// Exactly one flag comes out true, and a distance on a limit belongs to the nearer band. With
// ringReach 5, 6 walks, 5 and 3 give the ring, 2.5 the swing and 0.5 the close skill.
void WriteBand(const Ref<Animator>& animator, float distance, float ringReach) {
    const bool walk = distance > ringReach;
    const bool ring = !walk && distance > kSwingReach;
    const bool swing = !walk && !ring && distance > kCloseReach;
    Write(animator, walk, ring, swing, distance <= kCloseReach);
}

void StopAll(const Ref<Animator>& animator) {
    Write(animator, false, false, false, false);
}

}  // namespace wb::Opponent
