/*
 * Looks up the hero by tag at creation and registers two tunable values; nothing here acts on
 * them.
 */
#include "game/enemies/EnemyGirlAI.h"

#include "game/core/Tags.h"

namespace wb {

void EnemyGirlAI::OnCreate() {
    playerTransform = Ref<GameObject>(engine().FindWithTag(Tags::player));
}

}  // namespace wb

using wb::EnemyGirlAI;

WB_COMPONENT(EnemyGirlAI) {
    type.Field("girlValueOne", &EnemyGirlAI::girlValueOne)
        .Field("girlValueTwo", &EnemyGirlAI::girlValueTwo);
}
