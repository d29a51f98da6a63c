/*
 * Spawns a sign under the hero and animates it from its age. Spawn places it once and fills in the
 * amount; OnFrame then advances the age, places it again and destroys it at the end of its
 * lifetime.
 */
#include "game/inventory/PickupPopup.h"

#include <algorithm>
#include <string>

#include "game/core/Tags.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace wb {

void PickupPopup::Spawn(Engine& engine, const TemplateRef& popup, int32_t amount) {
    GameObject* hero = engine.FindWithTag(Tags::player);
    if (!hero) return;
    // Carried by the hero: it follows him, and the camera's fading of whatever hides him
    // leaves his own things alone.
    GameObject* made = engine.Instantiate(popup, hero->transform().position(), Quat(1, 0, 0, 0),
                                          &hero->transform());
    if (!made) return;
    if (auto* sign = made->GetComponent<PickupPopup>()) {
        sign->target = Ref<GameObject>(hero);
        // Placed at once, so the sign doesn't start at the hero's feet.
        sign->Place();
    }
    if (Transform* label = made->transform().Find(kAmountLabel)) {
        if (auto* text = label->gameObject().GetComponent<Label>())
            text->text = "+" + std::to_string(amount);
    }
}

void PickupPopup::Place() {
    // With the default values, age 0.825 of 1.1 gives done 0.75: the sign stands 2.6 + 0.525 =
    // 3.125 above the hero and its opacity is 0.5.
    const float done = std::clamp(age_ / lifetime, 0.0f, 1.0f);
    if (target) {
        transform().SetPosition(target->transform().position() +
                                Vec3(0.0f, startHeight + rise * done, 0.0f));
    }
    // Without a main camera the sign keeps the rotation it has.
    if (GameObject* camera = engine().FindWithTag(Tags::mainCamera)) {
        transform().SetRotation(camera->transform().rotation());
    }
    // Whole for the first half, then fading out.
    const float opacity = std::clamp(2.0f * (1.0f - done), 0.0f, 1.0f);
    for (Label* label : gameObject().GetComponentsInChildren<Label>()) label->color.w = opacity;
    for (Sprite* sprite : gameObject().GetComponentsInChildren<Sprite>()) sprite->color.w = opacity;
}

void PickupPopup::OnFrame() {
    if (age_ >= lifetime) return;  // going at the end of this frame
    age_ += engine().time().deltaTime();
    Place();
    if (age_ >= lifetime) engine().Destroy(gameObject());
}

}  // namespace wb

using wb::PickupPopup;

WB_COMPONENT(PickupPopup) {
    // Place divides by lifetime, so it has to be above zero.
    type.Field("lifetime", &PickupPopup::lifetime)
        .Positive()
        .Field("startHeight", &PickupPopup::startHeight)
        .Field("rise", &PickupPopup::rise);
}
