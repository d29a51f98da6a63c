/*
 * Unlocks the hero's third skill when he walks in after the enemy watch reports cleared, using
 * references the scene sets.
 */
#include "game/menus/Skill3Okey.h"

#include "game/core/Tags.h"
#include "game/menus/Skill3Success.h"
#include "game/player/PlayerSkill.h"
#include "platform/world/Collider.h"

namespace wb {

void Skill3Okey::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    // An unset watch counts as not cleared. The trigger stays in place, so he can come back later.
    if (!enemyWatch || !enemyWatch->cleared) return;
    if (heroSkills) heroSkills->skill3 = 1.0f;
    if (unlockShow) unlockShow->SetActive(true);
}

}  // namespace wb

using wb::Skill3Okey;

WB_COMPONENT(Skill3Okey) {
    type.Field("enemyWatch", &Skill3Okey::enemyWatch)
        .Field("heroSkills", &Skill3Okey::heroSkills)
        .Field("unlockShow", &Skill3Okey::unlockShow);
}
