#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"

namespace wb {

// The cooldown rules both potion buttons share; Potion has the fields cooldownSprite,
// cooldownTime, inCooldown, cooldownLeft, buttonCollider and countLabel. A button takes
// touches exactly while it holds a potion and no cooldown runs.
namespace PotionButton {

constexpr float kCooldownSeconds = 4.0f;

inline void ShowCount(const Ref<Label>& label, int32_t count) {
    if (label) label->text = "x" + std::to_string(count);
}

inline void SetTouchable(const Ref<TouchArea>& area, bool touchable) {
    if (area) area->SetEnabled(touchable);
}

template <class Potion>
void Create(Potion& potion, int32_t count) {
    GameObject& object = potion.gameObject();
    potion.cooldownSprite = Ref<Sprite>(object.template GetComponentInChildren<Sprite>());
    potion.countLabel = Ref<Label>(object.template GetComponentInChildren<Label>());
    if (potion.cooldownSprite) potion.cooldownSprite->fillAmount = 0.0f;
    potion.buttonCollider = Ref<TouchArea>(object.template GetComponent<TouchArea>());
    potion.cooldownTime = kCooldownSeconds;
    ShowCount(potion.countLabel, count);
}

// A click starts the cooldown and spends a potion, heard from the hero; the caller then
// applies its effect.
template <class Potion>
void StartCooldown(Potion& potion, int32_t& count) {
    if (potion.inCooldown) return;
    if (potion.hero && potion.drinkSound) {
        if (auto* audio = potion.hero->template GetComponent<AudioSource>()) {
            audio->PlayOneShot(potion.drinkSound);
        }
    }
    SetTouchable(potion.buttonCollider, false);
    potion.inCooldown = true;
    if (potion.cooldownSprite) potion.cooldownSprite->fillAmount = 1.0f;
    potion.cooldownLeft = potion.cooldownTime;
    --count;
}

template <class Potion>
void Frame(Potion& potion, int32_t& count) {
    const float fill = [&] {
        if (!potion.inCooldown)
            return potion.cooldownSprite ? potion.cooldownSprite->fillAmount : 0.0f;
        potion.cooldownLeft -= potion.engine().time().deltaTime();
        ShowCount(potion.countLabel, count);
        if (potion.cooldownLeft < 0.0f) potion.cooldownLeft = 0.0f;
        const float left = potion.cooldownLeft / potion.cooldownTime;
        if (potion.cooldownSprite) potion.cooldownSprite->fillAmount = left;
        if (left == 0.0f) {
            potion.inCooldown = false;
            SetTouchable(potion.buttonCollider, true);
        }
        if (count <= 0) {
            count = 0;
            SetTouchable(potion.buttonCollider, false);
        }
        return left;
    }();
    // Wakes a button that was empty and has just been refilled by a purchase, and keeps
    // one whose count went to 0 or below by any other way from taking touches.
    SetTouchable(potion.buttonCollider, count >= 1 && fill == 0.0f);
    ShowCount(potion.countLabel, count);
}

}  // namespace PotionButton
}  // namespace wb
