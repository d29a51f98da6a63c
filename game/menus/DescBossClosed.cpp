#include "game/menus/DescBossClosed.h"

#include "game/bosses/BossAI.h"
#include "game/menus/PanelSwitch.h"

namespace wb {

void DescBossClosed::OnClick() {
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
