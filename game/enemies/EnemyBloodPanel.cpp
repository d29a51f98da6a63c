/*
 * Makes a bar object from a template, hands it the health of the enemy it belongs to, and carries
 * it along with that enemy. The bar is an object of its own, so it is placed afresh each frame and
 * destroyed explicitly.
 */
#include "game/enemies/EnemyBloodPanel.h"

#include "game/core/Tags.h"
#include "game/enemies/EnemyBloodUI.h"
#include "game/enemies/EnemyHealth.h"
#include "platform/world/Collider.h"

namespace wb {

void EnemyBloodPanel::OnCreate() {
    healthBar = Ref<GameObject>(
        engine().Instantiate(barTemplate, transform().position(), transform().rotation()));
    if (healthBar) {
        healthBar->transform().SetLocalScale({0.015f, 0.015f, 0.01f});
        // The bar shows this enemy's health, whichever enemy a tag lookup would find.
        if (auto* bar = healthBar->GetComponentInChildren<EnemyBloodUI>()) {
            bar->enemyHealth = Ref<EnemyHealth>(GetComponent<EnemyHealth>());
        }
    }
    // Measured once, so a collider that changes size later does not move the bar. Without a
    // collider the height stays 0.
    if (auto* collider = GetComponent<Collider>()) colliderHeight = collider->bounds().Size().y;
}

void EnemyBloodPanel::OnFrame() {
    if (!healthBar) return;
    const Vec3 p = transform().position();
    // With the default offsets, an enemy at y 1 with a collider 2 high has its bar at y 3.3.
    healthBar->transform().SetPosition(
        {p.x + barOffsetX, p.y + colliderHeight + barOffsetY, p.z + barOffsetZ});
    if (GameObject* camera = engine().FindWithTag(Tags::mainCamera)) {
        healthBar->transform().SetRotation(camera->transform().rotation());
    }
}

void EnemyBloodPanel::OnDestroy() {
    if (healthBar) engine().Destroy(*healthBar);
}

}  // namespace wb

using wb::EnemyBloodPanel;

WB_COMPONENT(EnemyBloodPanel) {
    type.Field("barOffsetX", &EnemyBloodPanel::barOffsetX)
        .Field("barOffsetY", &EnemyBloodPanel::barOffsetY)
        .Field("barOffsetZ", &EnemyBloodPanel::barOffsetZ)
        .Field("barTemplate", &EnemyBloodPanel::barTemplate);
}
