#include "platform/ui/UiSystem.h"
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"

namespace wb {
namespace {

bool IsMovement(std::string_view action) {
    return action == UiSystem::kMoveUp || action == UiSystem::kMoveDown ||
           action == UiSystem::kMoveLeft || action == UiSystem::kMoveRight;
}

// Takes the hold out of its map first: handlers may press or release again.
template <class Map, class Key>
std::optional<typename Map::mapped_type> TakeHold(Map& holds, const Key& key) {
    const auto found = holds.find(key);
    if (found == holds.end()) return std::nullopt;
    auto hold = std::move(found->second);
    holds.erase(found);
    return hold;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::SetSource(InputSource* source) {
    source_ = source ? source : &headless_;
}

void UiSystem::Register(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end()) {
        joysticks_.emplace_back(joystick);
    }
}

void UiSystem::Input() {
    for (const InputEvent& event : source_->TakeEvents()) {
        if (Readable(event)) Dispatch(event);
    }
    NotifyJoysticks();
}

bool UiSystem::Readable(const InputEvent& event) const {
    if (std::isfinite(event.position.x) && std::isfinite(event.position.y)) return true;
    engine_.console().Warn("UI input: an event at (" + std::to_string(event.position.x) + ", " +
                           std::to_string(event.position.y) + ") ignored");
    return false;
}

void UiSystem::Dispatch(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            PointerDown(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerMove:
            PointerMove(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerUp:
            PointerUp(event.pointer, event.position);
            break;
        case InputEvent::Kind::ActionDown:
            ActionDown(event.action);
            break;
        case InputEvent::Kind::ActionUp:
            ActionUp(event.action);
            break;
        case InputEvent::Kind::Stick: {
            const float length = glm::length(event.position);
            stick_ = length > 1.0f ? event.position / length : event.position;
            break;
        }
    }
}

void UiSystem::PointerDown(int pointer, Vec2 at) {
    // A second down without an up (a lost event): the first press still gets its release.
    if (auto earlier = TakeHold(pointers_, pointer)) Release(*earlier, std::nullopt);
    TouchArea* area = TopMostAreaAt(at);
    if (!area) return;
    Hold hold = Press(*area);
    if (Slider* slider = area->GetComponent<Slider>(); slider && slider->enabled()) {
        hold.slider = slider;
    }
    if (Joystick* joystick = area->GetComponent<Joystick>(); joystick && joystick->enabled()) {
        hold.joystick = joystick;
    }
    pointers_[pointer] = hold;
    SendPress(hold);
    if (hold.slider) hold.slider->DragTo(at.x);
    if (hold.joystick) hold.joystick->BeginDrag(at);
}

void UiSystem::PointerMove(int pointer, Vec2 at) {
    const auto held = pointers_.find(pointer);
    if (held == pointers_.end()) return;
    const Hold hold = held->second;
    if (hold.slider && hold.slider->enabled()) hold.slider->DragTo(at.x);
    if (hold.joystick) hold.joystick->DragTo(at);
}

void UiSystem::PointerUp(int pointer, Vec2 at) {
    if (auto hold = TakeHold(pointers_, pointer)) Release(*hold, at);
}

void UiSystem::ActionDown(const std::string& action) {
    if (IsMovement(action)) {
        movementHeld_.insert(action);
        return;
    }
    if (actions_.contains(action)) return;  // a key repeating while held
    TouchArea* area = BoundArea(action);
    if (!area) return;
    const Hold hold = Press(*area);
    actions_[action] = hold;
    SendPress(hold);
}

void UiSystem::ActionUp(const std::string& action) {
    if (IsMovement(action)) {
        movementHeld_.erase(action);
        return;
    }
    const auto hold = TakeHold(actions_, action);
    if (!hold) return;
    Release(*hold, hold->area ? std::optional<Vec2>(hold->area->center()) : std::nullopt);
}

Vec2 UiSystem::movementKeys() const {
    const auto axis = [&](std::string_view positive, std::string_view negative) {
        return static_cast<float>(movementHeld_.contains(positive)) -
               static_cast<float>(movementHeld_.contains(negative));
    };
    const Vec2 keys(axis(kMoveRight, kMoveLeft), axis(kMoveUp, kMoveDown));
    return keys == Vec2(0.0f) ? keys : glm::normalize(keys);
}

TouchArea* UiSystem::TopMostAreaAt(Vec2 canvasPoint) const {
    const std::vector<GameObject*> order = UiLayout::DrawOrder(engine_.scene());
    for (auto object = order.rbegin(); object != order.rend(); ++object) {
        TouchArea* area = (*object)->GetComponent<TouchArea>();
        if (area && area->enabled() && area->Contains(canvasPoint)) return area;
    }
    return nullptr;
}

bool UiSystem::TakesInputAt(const TouchArea& area, Vec2 at) const {
    return area.isActiveAndEnabled() && TopMostAreaAt(at) == &area;
}

TouchArea* UiSystem::BoundArea(const std::string& action) const {
    const std::vector<GameObject*> order = UiLayout::DrawOrder(engine_.scene());
    for (auto object = order.rbegin(); object != order.rend(); ++object) {
        TouchArea* area = (*object)->GetComponent<TouchArea>();
        if (area && area->action == action && TakesInputAt(*area, area->center())) return area;
    }
    return nullptr;
}

UiSystem::Hold UiSystem::Press(TouchArea& area) {
    Hold hold;
    hold.area = area;
    for (const auto& component : area.gameObject().components()) {
        if (component->enabled() && component->started()) hold.receivers.emplace_back(*component);
    }
    return hold;
}

void UiSystem::SendPress(const Hold& hold) {
    for (const Ref<Component>& receiver : hold.receivers) {
        if (receiver) receiver->OnPress(true);
    }
}

void UiSystem::Release(const Hold& hold, std::optional<Vec2> clickPoint) {
    // Whether it clicks is decided as the release happens, before any handler runs.
    const bool click = clickPoint && hold.area && TakesInputAt(*hold.area, *clickPoint);
    if (hold.joystick) hold.joystick->EndDrag();
    for (const Ref<Component>& receiver : hold.receivers) {
        if (receiver) receiver->OnPress(false);
    }
    if (!click) return;
    if (hold.area && hold.area->clickSound) {
        engine_.system<AudioSystem>().PlayInterface(hold.area->clickSound);
    }
    for (const Ref<Component>& receiver : hold.receivers) {
        if (receiver && receiver->enabled()) receiver->OnClick();
    }
}

void UiSystem::NotifyJoysticks() {
    std::erase_if(joysticks_, [](const Ref<Joystick>& joystick) { return !joystick; });
    const std::vector<Ref<Joystick>> joysticks = joysticks_;
    for (const Ref<Joystick>& joystick : joysticks) {
        if (joystick && joystick->isActiveAndEnabled()) joystick->Notify();
    }
}

}  // namespace wb
