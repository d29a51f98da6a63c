/*
 * Looks up one enemy by tag at start and latches `cleared` once that reference goes empty.
 */
#include "game/menus/Skill3Success.h"

#include "game/core/Tags.h"

namespace wb {

void Skill3Success::OnStart() {
    watchedEnemy = Ref<GameObject>(engine().FindWithTag(Tags::enemy));
    cleared = false;
}

void Skill3Success::OnFrame() {
    if (!watchedEnemy) cleared = true;
}

}  // namespace wb

using wb::Skill3Success;

WB_COMPONENT(Skill3Success) {}
