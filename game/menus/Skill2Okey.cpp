#include "game/menus/Skill2Okey.h"

#include "game/core/Tags.h"
#include "game/player/PlayerSkill.h"
#include "platform/world/Collider.h"

namespace wb {

void Skill2Okey::OnCreate() {
    hero = Ref<GameObject>(engine().FindWithTag(Tags::player));
    if (hero) heroSkills = Ref<PlayerSkill>(hero->GetComponent<PlayerSkill>());
}

void Skill2Okey::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    // Two colliders of the hero in one frame both arrive here: the unlock is the same.
    if (heroSkills) heroSkills->skill2 = 1.0f;
    engine().Destroy(gameObject());
}

}  // namespace wb

using wb::Skill2Okey;

WB_COMPONENT(Skill2Okey) {}
