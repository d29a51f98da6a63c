/*
 * Removes the boss's dialog on a click and then sets descClosed on the boss's BossAI, which is
 * looked up by tag only when the scene set none.
 */
#include "game/menus/DescBossClosed.h"

#include "game/bosses/BossAI.h"
#include "game/core/Tags.h"
#include "game/menus/PanelSwitch.h"

namespace wb {

void DescBossClosed::OnCreate() {
    if (bossAI) return;
    if (GameObject* boss = engine().FindWithTag(Tags::boss)) {
        bossAI = Ref<BossAI>(boss->GetComponent<BossAI>());
    }
}

void DescBossClosed::OnClick() {
    // The object must keep this exact name, or its clicks do nothing.
    if (gameObject().name() != kButtonName) return;
    PanelSwitch::Hide(descPanel);
    if (descPanel) engine().Destroy(*descPanel);
    if (bossAI) bossAI->descClosed = true;
}

}  // namespace wb

using wb::DescBossClosed;

WB_COMPONENT(DescBossClosed) {
    type.Field("descPanel", &DescBossClosed::descPanel).Field("bossAI", &DescBossClosed::bossAI);
}
