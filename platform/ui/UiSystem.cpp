/*
 * Turns each frame's input events into presses, releases, clicks, drags and focus moves on the
 * scene's touch areas. A pointer or key going down makes a hold, which lists the components that
 * answer it, and the matching up goes to that same hold wherever the pointer is by then. Pointers
 * are held by id and keys by action or command name, so several can be down at once. The area hit
 * is looked up in UiLayout's draw order, read from its end. Movement keys and the stick only
 * update state; joysticks are notified after the frame's events.
 */
#include "platform/ui/UiSystem.h"
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ComponentRegistry.h"
#include "platform/SavedGame.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiLayout.h"

namespace wb {
namespace {

// How far from the first centre of a row another still counts as the same row, in canvas
// pixels; how far a step of a focused slider moves it; the stick's deflection that counts as
// the pad being used.
constexpr float kRowTolerance = 12.0f;
constexpr float kSliderStep = 0.1f;
constexpr float kStickInUse = 0.5f;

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

// The variable's presence alone turns tracing on, whatever its value, and it is read once, when
// the system is made.
UiSystem::UiSystem(Engine& engine)
    : engine_(engine), trace_(std::getenv("WAKEBLADE_UI_TRACE") != nullptr) {}

void UiSystem::Trace(const std::string& what, const GameObject* object) const {
    if (trace_) engine_.console().Info("ui: " + what + (object ? " " + ObjectPath(*object) : ""));
}

void UiSystem::TraceScene() {
    if (engine_.scene().name() != tracedScene_) {
        tracedScene_ = engine_.scene().name();
        tracedTexts_.clear();
        Trace("scene " + tracedScene_, nullptr);
    }
    // What the buttons bound to an action say (the potion counts): a change shows.
    for (Component* component : engine_.scene().components()) {
        const auto* label = dynamic_cast<const Label*>(component);
        if (!label || !label->isActiveAndEnabled()) continue;
        const GameObject* button = &label->gameObject();
        // Climbs from the label to the nearest object, itself included, whose touch area has an
        // action. Labels outside such a button are not traced.
        while (button && !(button->GetComponent<TouchArea>() &&
                           !button->GetComponent<TouchArea>()->action.empty())) {
            button = button->parent();
        }
        if (!button) continue;
        const std::string path = ObjectPath(label->gameObject());
        // A path seen for the first time is logged as well as a changed text, and the scene change
        // above empties the map, so each scene starts by logging all its button texts.
        auto [traced, added] = tracedTexts_.try_emplace(path, label->text);
        if (!added && traced->second == label->text) continue;
        traced->second = label->text;
        engine_.console().Info("ui: text " + path + " " + label->text);
    }
}

void UiSystem::SetFocus(TouchArea& area) {
    focus_ = area;
    Trace("focus", &area.gameObject());
}

void UiSystem::SetSource(InputSource* source) {
    // Null goes back to the built-in headless source, so Input can use the pointer without a
    // check.
    source_ = source ? source : &headless_;
}

void UiSystem::Register(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end()) {
        joysticks_.emplace_back(joystick);
    }
}

InputBindings& UiSystem::bindings() {
    if (!bindingsRead_) {
        // Set before loading, so a call that comes back here during the load gets the bindings as
        // they stand instead of starting a second load.
        bindingsRead_ = true;
        bindings_.Load(engine_.system<SavedGame>().plain(), engine_.console());
    }
    return bindings_;
}

void UiSystem::Input() {
    pressedThisFrame_ = false;
    if (trace_) TraceScene();
    for (const InputEvent& event : source_->TakeEvents()) {
        if (Readable(event)) Dispatch(event);
    }
    // Comes after the whole batch, so a stick or key that changed several times this frame is
    // reported once, in its last state.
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
            lastDevice_ = InputEvent::Device::Pointer;
            pressedThisFrame_ = true;
            // A pointer press cancels a pending key request with an empty name, then still acts as
            // an ordinary press.
            GiveToListener("");
            PointerDown(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerMove:
            PointerMove(event.pointer, event.position);
            break;
        case InputEvent::Kind::PointerUp:
            PointerUp(event.pointer, event.position);
            break;
        case InputEvent::Kind::ActionDown:
            ActionDown(event);
            break;
        case InputEvent::Kind::ActionUp:
            ActionUp(event);
            break;
        case InputEvent::Kind::Stick: {
            const float length = glm::length(event.position);
            // A stick resting slightly off centre is not the player picking up the pad.
            if (length > kStickInUse) lastDevice_ = event.device;
            // Only deflections longer than 1 are scaled back: (1, 1) becomes about (0.71, 0.71),
            // while (0.3, 0) stays as it is.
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
    // Stored before any handler runs, so a release arriving from inside one finds its hold. The
    // calls below use the local copy, which stays whole if the map changes meanwhile.
    pointers_[pointer] = hold;
    SendPress(hold);
    if (hold.slider) hold.slider->DragTo(at.x);
    if (hold.joystick) hold.joystick->BeginDrag(at);
}

void UiSystem::PointerMove(int pointer, Vec2 at) {
    const auto held = pointers_.find(pointer);
    if (held == pointers_.end()) return;
    // A copy, because dragging a slider can call its change handler, and that may alter the map.
    // No hit test is made: the drag stays with the widget it began on, even outside its rectangle.
    const Hold hold = held->second;
    if (hold.slider && hold.slider->enabled()) hold.slider->DragTo(at.x);
    if (hold.joystick) hold.joystick->DragTo(at);
}

void UiSystem::PointerUp(int pointer, Vec2 at) {
    if (auto hold = TakeHold(pointers_, pointer)) Release(*hold, at);
}

void UiSystem::Listen(InputEvent::Device device, std::function<void(const std::string&)> onKey) {
    // Only one listener waits at a time. The earlier one is told it lost its turn, by an empty
    // name, before the new one takes its place.
    GiveToListener("");
    listenDevice_ = device;
    listener_ = std::move(onKey);
}

void UiSystem::GiveToListener(const std::string& key) {
    if (!listener_) return;
    const auto listener = std::exchange(listener_, {});  // it may listen again
    listener(key);
}

// A waiting listener comes first and swallows every key: Escape cancels it, a named key of the
// awaited device answers it, and anything else leaves it waiting. Otherwise the key's menu command
// is tried, and its action only if the command found no use.
void UiSystem::ActionDown(const InputEvent& event) {
    pressedThisFrame_ = true;
    lastDevice_ = event.device;
    if (listener_) {
        if (event.device == InputEvent::Device::Keyboard && event.key == "Escape") {
            GiveToListener("");
        } else if (event.device == listenDevice_ && !event.key.empty()) {
            GiveToListener(event.key);
        }
        return;  // the key that answers does nothing else
    }
    if (!event.command.empty() && PressCommand(event.command)) return;
    if (!event.action.empty()) PressAction(event.action);
}

void UiSystem::PressAction(const std::string& action) {
    if (IsMovement(action)) {
        // Movement actions press no widget; they are kept as a set, so a repeating key changes
        // nothing.
        movementHeld_.insert(action);
        return;
    }
    // Checked before the search, so a key held down while the screen changes does not press a
    // button that has newly appeared with the same action.
    if (actions_.contains(action)) return;  // a key repeating while held
    if (TouchArea* area = BoundArea(action)) HoldArea(action, *area);
}

void UiSystem::HoldArea(const std::string& name, TouchArea& area) {
    // Actions and commands share this map under their own names, so a repeating Back or Confirm is
    // stopped here.
    if (actions_.contains(name)) return;
    const Hold hold = Press(area);
    actions_[name] = hold;
    SendPress(hold);
}

// The answer tells ActionDown whether the key is used up. With no Back button to press, for
// example, Escape goes on to whatever action it is bound to.
bool UiSystem::PressCommand(const std::string& command) {
    if (command == kBack) {
        TouchArea* area = CommandArea(command);
        if (area) HoldArea(command, *area);
        return area != nullptr;
    }
    const std::vector<TouchArea*> focusable = FocusableAreas();
    const bool navigating = Navigating(focusable);
    if (command == kConfirm) {
        TouchArea* target = navigating ? focused() : nullptr;
        if (!target) target = CommandArea(command);
        if (target) {
            // A slider uses up Confirm without being pressed; its value moves with the left and
            // right commands instead.
            if (!target->GetComponent<Slider>()) HoldArea(command, *target);
            return true;
        }
        if (!navigating) return false;
        SetFocus(*focusable.front());  // nothing chosen yet: show where the focus starts
        return true;
    }
    if (!navigating) return false;
    MoveFocus(command, focusable);
    return true;
}

void UiSystem::ActionUp(const InputEvent& event) {
    if (!event.command.empty()) {
        // Mirrors the order of the press: a hold under the command is released first. If the down
        // fell through to the action, there is no such hold and the action's own is released
        // below.
        if (auto hold = TakeHold(actions_, event.command)) {
            // A key has no position, so the area's centre stands in for the click point. The click
            // still fails if something has covered that centre since the press.
            Release(*hold, hold->area ? std::optional<Vec2>(hold->area->center()) : std::nullopt);
            return;
        }
    }
    const std::string& action = event.action;
    if (action.empty()) return;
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
    // Opposite keys cancel to 0, and that case must skip the normalising, which would divide by a
    // zero length. Up and right together give about (0.71, 0.71).
    return keys == Vec2(0.0f) ? keys : glm::normalize(keys);
}

TouchArea* UiSystem::TopMostAreaAt(Vec2 canvasPoint) const {
    const std::vector<GameObject*> order = UiLayout::DrawOrder(engine_.scene());
    for (auto object = order.rbegin(); object != order.rend(); ++object) {
        TouchArea* area = (*object)->GetComponent<TouchArea>();
        // A disabled area is passed over, so the press reaches the next area beneath it; an
        // enabled one stops the search even if it has nothing to do.
        if (area && area->enabled() && area->Contains(canvasPoint)) return area;
    }
    return nullptr;
}

bool UiSystem::TakesInputAt(const TouchArea& area, Vec2 at) const {
    // Shared by key presses and by clicks on release, so a button under an open dialog answers
    // neither.
    return area.isActiveAndEnabled() && TopMostAreaAt(at) == &area;
}

TouchArea* UiSystem::BoundArea(const std::string& action) const {
    const std::vector<GameObject*> order = UiLayout::DrawOrder(engine_.scene());
    for (auto object = order.rbegin(); object != order.rend(); ++object) {
        TouchArea* area = (*object)->GetComponent<TouchArea>();
        // An area covered at its centre does not end the search: one further down with the same
        // action may still be free.
        if (area && area->action == action && TakesInputAt(*area, area->center())) return area;
    }
    return nullptr;
}

TouchArea* UiSystem::CommandArea(const std::string& command) const {
    const std::vector<GameObject*> order = UiLayout::DrawOrder(engine_.scene());
    for (auto object = order.rbegin(); object != order.rend(); ++object) {
        TouchArea* area = (*object)->GetComponent<TouchArea>();
        if (area && area->command == command && TakesInputAt(*area, area->center())) return area;
    }
    return nullptr;
}

bool UiSystem::IsButton(const TouchArea& area) {
    const GameObject& object = area.gameObject();
    if (object.GetComponent<Joystick>()) return false;  // steered by the movement keys
    // On a slider the slider alone decides; other components beside it are not looked at.
    if (const Slider* slider = object.GetComponent<Slider>()) return slider->enabled();
    for (const auto& component : object.components()) {
        if (component.get() != &area && component->enabled() && component->type().answersTouch()) {
            return true;
        }
    }
    return false;
}

std::vector<TouchArea*> UiSystem::FocusableAreas() const {
    // The draw order once, top-most last, rather than once for each button asked about.
    std::vector<TouchArea*> areas;
    // Areas that are not buttons are gathered too, since a dialog's frame lying over a button must
    // keep the focus off it.
    for (GameObject* object : UiLayout::DrawOrder(engine_.scene())) {
        if (TouchArea* area = object->GetComponent<TouchArea>(); area && area->enabled()) {
            areas.push_back(area);
        }
    }
    const auto topMostAt = [&](Vec2 point) -> TouchArea* {
        for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
            if ((*area)->Contains(point)) return *area;
        }
        return nullptr;
    };
    std::vector<TouchArea*> focusable;
    for (TouchArea* area : areas) {
        // A button with an action has its key already (and shows it): the focus is for the rest.
        if (area->action.empty() && area->isActiveAndEnabled() && IsButton(*area) &&
            topMostAt(area->center()) == area) {
            focusable.push_back(area);
        }
    }
    // Reading order: rows from the top (centres within a row's tolerance share it), each
    // from the left.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](TouchArea* a, TouchArea* b) { return a->center().y < b->center().y; });
    // Rows are numbered before sorting by x, because a comparison with a tolerance inside it would
    // not be a consistent ordering, which the sort requires. The distance is measured from the
    // row's first centre, not the previous one: centres at 100, 108 and 115 give 100 and 108 one
    // row, and 115 the next, being 15 away.
    std::vector<std::pair<int, TouchArea*>> rows;
    int row = 0;
    float rowTop = focusable.empty() ? 0.0f : focusable.front()->center().y;
    for (TouchArea* area : focusable) {
        if (area->center().y - rowTop > kRowTolerance) {
            ++row;
            rowTop = area->center().y;
        }
        rows.emplace_back(row, area);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->center().x < b.second->center().x;
    });
    for (size_t index = 0; index < rows.size(); ++index) focusable[index] = rows[index].second;
    return focusable;
}

bool UiSystem::Navigating(const std::vector<TouchArea*>& focusable) const {
    return !focusable.empty();
}

// The remembered area counts only while it can take the focus. It is not forgotten otherwise, so a
// button covered by a dialog has the focus again once uncovered, unless it moved meanwhile.
TouchArea* UiSystem::focused() const {
    if (!focus_) return nullptr;
    const std::vector<TouchArea*> focusable = FocusableAreas();
    if (!Navigating(focusable)) return nullptr;
    const auto found = std::find(focusable.begin(), focusable.end(), focus_.get());
    return found == focusable.end() ? nullptr : *found;
}

// The list must not be empty, which PressCommand checks first. When the remembered area is not in
// it, the command only places the focus at the start, or at the end for FocusPrevious.
void UiSystem::MoveFocus(const std::string& command, const std::vector<TouchArea*>& focusable) {
    const auto current = std::find(focusable.begin(), focusable.end(), focus_.get());
    if (current == focusable.end()) {
        SetFocus(command == kFocusPrevious ? *focusable.back() : *focusable.front());
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(focusable.size());
    const std::ptrdiff_t index = current - focusable.begin();
    if (command == kFocusNext) {
        SetFocus(*focusable[static_cast<size_t>((index + 1) % count)]);
        return;
    }
    if (command == kFocusPrevious) {
        // Adding the count keeps the remainder from going negative: from index 0 of 4, (0 + 4 - 1)
        // % 4 is 3, the last button.
        SetFocus(*focusable[static_cast<size_t>((index + count - 1) % count)]);
        return;
    }
    Vec2 way(0.0f);
    if (command == kFocusUp) way = Vec2(0.0f, -1.0f);
    if (command == kFocusDown) way = Vec2(0.0f, 1.0f);
    if (command == kFocusLeft) way = Vec2(-1.0f, 0.0f);
    if (command == kFocusRight) way = Vec2(1.0f, 0.0f);
    if (way == Vec2(0.0f)) return;
    // Left and right change a focused slider and leave the focus there; up and down go on to the
    // search below.
    if (Slider* slider = (*current)->GetComponent<Slider>(); slider && way.y == 0.0f) {
        slider->SetValue(slider->value + way.x * kSliderStep);
        return;
    }
    // The nearest button that way, a step across counting double a step along.
    const Vec2 from = (*current)->center();
    TouchArea* best = nullptr;
    float bestScore = 0.0f;
    for (TouchArea* area : focusable) {
        const Vec2 away = area->center() - from;
        const float along = glm::dot(away, way);
        // Leaves out the current button itself, at distance 0, and everything level with it or
        // behind.
        if (along < 1.0f) continue;
        const float across = std::abs(away.x * way.y - away.y * way.x);
        // Going right, a button 100 along and 30 across scores 160 and loses to one 150 straight
        // ahead.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = area;
            bestScore = score;
        }
    }
    if (best) SetFocus(*best);
}

// Fixes the receivers at the moment of the press: a component enabled later, or not yet started,
// hears neither this press nor its release.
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
        // Tested for each receiver, as an earlier handler may have removed a later one.
        if (receiver) receiver->OnPress(true);
    }
}

// Without a click point the release is silent, as for a press whose up was lost.
void UiSystem::Release(const Hold& hold, std::optional<Vec2> clickPoint) {
    // Whether it clicks is decided as the release happens, before any handler runs.
    const bool click = clickPoint && hold.area && TakesInputAt(*hold.area, *clickPoint);
    if (hold.joystick) hold.joystick->EndDrag();
    for (const Ref<Component>& receiver : hold.receivers) {
        // Sent even to a component disabled since the press, so each one still there that heard
        // the press also hears its end; the click below does require it enabled.
        if (receiver) receiver->OnPress(false);
    }
    if (!click) return;
    Trace("click", &hold.area->gameObject());
    if (hold.area && hold.area->clickSound) {
        engine_.system<AudioSystem>().PlayInterface(hold.area->clickSound);
    }
    for (const Ref<Component>& receiver : hold.receivers) {
        if (receiver && receiver->enabled()) receiver->OnClick();
    }
}

void UiSystem::NotifyJoysticks() {
    std::erase_if(joysticks_, [](const Ref<Joystick>& joystick) { return !joystick; });
    // Works on a copy, since a handler called by Notify may register another joystick and so move
    // the list's storage.
    const std::vector<Ref<Joystick>> joysticks = joysticks_;
    for (const Ref<Joystick>& joystick : joysticks) {
        if (joystick && joystick->isActiveAndEnabled()) joystick->Notify();
    }
}

}  // namespace wb
