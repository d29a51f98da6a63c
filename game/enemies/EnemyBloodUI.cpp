#include "game/enemies/EnemyBloodUI.h"

#include "game/core/Tags.h"
#include "game/enemies/EnemyHealth.h"
#include "platform/ui/Sprite.h"

namespace wb {

void EnemyBloodUI::OnCreate() {
    barSprite = Ref<Sprite>(GetComponent<Sprite>());
    if (barSprite) barSprite->fillAmount = 1.0f;
    // Until its enemy says otherwise (an enemy names itself when it makes its bar).
    if (GameObject* enemy = engine().FindWithTag(Tags::enemy)) {
        enemyHealth = Ref<EnemyHealth>(enemy->GetComponent<EnemyHealth>());
    }
}

void EnemyBloodUI::OnFrame() {
    if (barSprite && enemyHealth) barSprite->fillAmount = enemyHealth->bloodPercent;
}

}  // namespace wb

using wb::EnemyBloodUI;

WB_COMPONENT(EnemyBloodUI) {}
