/*
 * Runs one skill button: Click charges the hero's power and starts the countdown, then OnFrame
 * redraws the fill and label until the time is up. OnCreate looks up the sprite, label, touch area
 * and hero that the other methods use. The flag inCooldown and the time in cooldownLeft carry the
 * state from Click to OnFrame.
 */
#include "game/player/SkillCD.h"

#include <string>
#include <vector>

#include "game/core/Tags.h"
#include "game/player/PlayerPower.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"

namespace wb {

namespace {
constexpr const char* kOverlayName = "Cooldown";

// The first T below the button, not on the button itself (its face is a sprite too). The
// overlay named "Cooldown" comes first, since it is drawn over the button's icon.
template <class T>
T* AmongChildren(const GameObject& button) {
    const std::vector<Transform*>& children = button.transform().children();
    for (const Transform* child : children) {
        if (child->gameObject().name() != kOverlayName) continue;
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    }
    // The overlay gave no T, so the first child that has one is taken; with none the caller gets
    // null, which SetFill and ShowLabel skip.
    for (const Transform* child : children) {
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}
}  // namespace

void SkillCD::OnCreate() {
    cooldownSprite = Ref<Sprite>(AmongChildren<Sprite>(gameObject()));
    SetFill(0.0f);
    buttonCollider = Ref<TouchArea>(GetComponent<TouchArea>());
    cooldownLabel = Ref<Label>(AmongChildren<Label>(gameObject()));
    if (GameObject* found = engine().FindWithTag(Tags::player)) {
        hero = Ref<GameObject>(found);
        heroPower = Ref<PlayerPower>(found->GetComponent<PlayerPower>());
    }
}

void SkillCD::OnStart() {
    ShowLabel(false);
}

bool SkillCD::Affordable() const {
    // A cost is negative, so a powerChange of -20 needs a realPower of at least 20. Without a
    // PlayerPower nothing is affordable.
    return heroPower && heroPower->realPower >= -powerChange;
}

void SkillCD::Click(bool flag) {
    if (!flag || !Ready()) return;
    ShowLabel(true);
    SetTouchable(false);
    inCooldown = true;
    SetFill(1.0f);
    cooldownLeft = cooldownTime;
    // Ready() has already checked that heroPower is set and covers the cost.
    heroPower->realPower += powerChange;
}

void SkillCD::OnFrame() {
    // Too little power dims the button fully, but a running cooldown still counts down below and
    // puts its own fill in place of this one.
    if (!Affordable()) {
        SetTouchable(false);
        SetFill(1.0f);
    } else if (!inCooldown) {
        SetTouchable(true);
        SetFill(0.0f);
        return;
    }
    if (!inCooldown) return;
    cooldownLeft -= engine().time().deltaTime();
    // The cast drops the fraction, so 4.9 s left reads 4.
    if (cooldownLabel) cooldownLabel->text = std::to_string(static_cast<int>(cooldownLeft));
    // The clamp makes the last fill exactly 0, which the equality test below relies on. With 2 of
    // 5 s left the fill is 0.4.
    if (cooldownLeft < 0.0f) cooldownLeft = 0.0f;
    const float fill = cooldownLeft / cooldownTime;
    SetFill(fill);
    if (fill == 0.0f) {
        inCooldown = false;
        SetTouchable(true);
        ShowLabel(false);
    }
}

void SkillCD::SetTouchable(bool touchable) {
    if (buttonCollider) buttonCollider->SetEnabled(touchable);
}

void SkillCD::SetFill(float fill) {
    if (cooldownSprite) cooldownSprite->fillAmount = fill;
}

void SkillCD::ShowLabel(bool shown) {
    if (cooldownLabel) cooldownLabel->gameObject().SetActive(shown);
}

}  // namespace wb

using wb::SkillCD;

WB_COMPONENT(SkillCD) {
    // The fill divides by it.
    type.Field("cooldownTime", &SkillCD::cooldownTime)
        .Positive()
        .Field("powerChange", &SkillCD::powerChange);
}
