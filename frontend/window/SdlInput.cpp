/*
 * Turns SDL events into the engine's InputEvents. Handle sorts them by type, the handlers
 * translate them and append to one queue, and TakeEvents hands that queue over with at most one
 * stick report added at its end. Actions are tracked by source in held_, so the first press and
 * the last release are what produce events. Pointer positions go from SDL's units to pixels to
 * canvas units, using the sizes SetWindowSize last stored. Pads are opened only once
 * EnableGamepads has succeeded.
 */
#include "frontend/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Console.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

// Fingers are numbered from 1 by FreePointer, so the mouse and a touch can be down together
// without sharing a pointer.
constexpr int kMouse = 0;
constexpr float kFullAxis = 32767.0f;

// Where a held action came from, so two keys on one action are told apart.
constexpr uint64_t kKeySource = uint64_t{1} << 40;
// The tags use bits 40 and 41, above everything packed beneath them: a button source keeps its pad
// in bits 8 to 39 and the button in bits 0 to 7.
constexpr uint64_t kButtonSource = uint64_t{2} << 40;

uint64_t KeySource(int scancode) {
    return kKeySource | static_cast<uint32_t>(scancode);
}

// Pad 3 with button 2 gives 3 * 256 + 2 = 770 under the tag. The casts to unsigned types keep a
// negative value's sign bits from spreading into the fields above it.
uint64_t ButtonSource(int32_t pad, int button) {
    return kButtonSource | (uint64_t{static_cast<uint32_t>(pad)} << 8) |
           static_cast<uint8_t>(button);
}

// Undoes ButtonSource: 770 under the tag gives back pad 3. The result means something for button
// sources only, so the tag has to be checked first.
int32_t PadOf(uint64_t source) {
    return static_cast<int32_t>(static_cast<uint32_t>((source & ~kButtonSource) >> 8));
}

// Scancodes name a key's position, so W, A, S and D keep their shape on other keyboard layouts.
// KeyAction takes the first match. The size must change with the rows: a spare blank entry would
// match SDL_SCANCODE_UNKNOWN and yield an empty action.
const std::array<std::pair<SDL_Scancode, std::string_view>, 21> kKeys = {{
    {SDL_SCANCODE_W, UiSystem::kMoveUp},
    {SDL_SCANCODE_UP, UiSystem::kMoveUp},
    {SDL_SCANCODE_S, UiSystem::kMoveDown},
    {SDL_SCANCODE_DOWN, UiSystem::kMoveDown},
    {SDL_SCANCODE_A, UiSystem::kMoveLeft},
    {SDL_SCANCODE_LEFT, UiSystem::kMoveLeft},
    {SDL_SCANCODE_D, UiSystem::kMoveRight},
    {SDL_SCANCODE_RIGHT, UiSystem::kMoveRight},
    {SDL_SCANCODE_J, "Attack"},
    {SDL_SCANCODE_SPACE, "Attack"},
    {SDL_SCANCODE_1, "Skill1"},
    {SDL_SCANCODE_K, "Skill1"},
    {SDL_SCANCODE_2, "Skill2"},
    {SDL_SCANCODE_L, "Skill2"},
    {SDL_SCANCODE_3, "Skill3"},
    {SDL_SCANCODE_SEMICOLON, "Skill3"},
    {SDL_SCANCODE_Q, "HealthPotion"},
    {SDL_SCANCODE_E, "PowerPotion"},
    {SDL_SCANCODE_ESCAPE, "Pause"},
    {SDL_SCANCODE_TAB, "Attributes"},
    {SDL_SCANCODE_C, "Attributes"},
}};

const std::array<std::pair<SDL_GameControllerButton, std::string_view>, 12> kButtons = {{
    {SDL_CONTROLLER_BUTTON_A, "Attack"},
    {SDL_CONTROLLER_BUTTON_X, "Skill1"},
    {SDL_CONTROLLER_BUTTON_Y, "Skill2"},
    {SDL_CONTROLLER_BUTTON_B, "Skill3"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "HealthPotion"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PowerPotion"},
    {SDL_CONTROLLER_BUTTON_START, "Pause"},
    {SDL_CONTROLLER_BUTTON_BACK, "Attributes"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, UiSystem::kMoveUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, UiSystem::kMoveDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, UiSystem::kMoveLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, UiSystem::kMoveRight},
}};

// SDL's range is lopsided: -32768 divides to just below -1, and the clamp brings it back.
float Axis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / kFullAxis, -1.0f, 1.0f);
}

}  // namespace

// The console may be null; Note then drops its messages.
SdlInput::SdlInput(Console* console) : console_(console) {}

// Controllers are closed before their subsystem is shut down. The null check is needed because
// HandleAxis can create a pad entry that has no controller.
SdlInput::~SdlInput() {
    for (auto& [instance, pad] : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
    if (gamepadsEnabled_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::EnableGamepads() {
    if (gamepadsEnabled_) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Note(std::string("gamepads are not available: ") + SDL_GetError(), true);
        return;
    }
    // Set only on success, so a failed start can be tried again and the destructor does not quit a
    // subsystem that was not started here.
    gamepadsEnabled_ = true;
}

void SdlInput::SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight,
                             float bottomStrip) {
    pixelSize_ = Vec2(static_cast<float>(std::max(pixelWidth, 1)),
                      static_cast<float>(std::max(pixelHeight, 1)));
    // Mouse events come in window points, which differ from pixels on a dense display: 800 points
    // over 1600 pixels gives a factor of 2. Raising sizes to at least 1 prevents a division by
    // zero.
    pointsToPixels_ = pixelSize_ / Vec2(static_cast<float>(std::max(pointWidth, 1)),
                                        static_cast<float>(std::max(pointHeight, 1)));
    space_ = CanvasSpace(pixelWidth, pixelHeight, bottomStrip);
}

std::optional<std::string_view> SdlInput::KeyAction(int scancode) {
    for (const auto& [key, action] : kKeys) {
        if (key == scancode) return action;
    }
    return std::nullopt;
}

std::optional<std::string_view> SdlInput::ButtonAction(int button) {
    for (const auto& [pressed, action] : kButtons) {
        if (pressed == button) return action;
    }
    return std::nullopt;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleButton(event);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleAxis(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is an index into the current device list; in the removal, button and
            // axis events it is the lasting instance id, which AddPad looks up and uses as the key
            // in pads_.
            AddPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(event.cdevice.which);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event);
            break;
        default:
            break;
    }
}

void SdlInput::HandleKey(const SDL_Event& event) {
    if (event.key.repeat) return;
    const std::optional<std::string_view> action = KeyAction(event.key.keysym.scancode);
    if (!action) return;
    const uint64_t source = KeySource(event.key.keysym.scancode);
    if (event.type == SDL_KEYDOWN) {
        Press(*action, source);
    } else {
        Release(*action, source);
    }
}

void SdlInput::HandleButton(const SDL_Event& event) {
    const std::optional<std::string_view> action = ButtonAction(event.cbutton.button);
    if (!action) return;
    const uint64_t source = ButtonSource(event.cbutton.which, event.cbutton.button);
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        Press(*action, source);
    } else {
        Release(*action, source);
    }
}

void SdlInput::HandleAxis(const SDL_Event& event) {
    const int32_t instance = event.caxis.which;
    Pad& pad = pads_[instance];
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad.stick.x = Axis(event.caxis.value);
    } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pad.stick.y = 0.0f - Axis(event.caxis.value);  // SDL's y grows downward; never -0
    } else {
        return;
    }
    // The pad whose left stick reported last does the steering. Other axes have returned above, so
    // a trigger or the right stick does not take over. No event is queued here: TakeEvents reads
    // the stored stick.
    steeringPad_ = instance;
}

void SdlInput::AddPad(int deviceIndex) {
    if (!gamepadsEnabled_) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Note(std::string("a gamepad was plugged in but cannot be used: ") + SDL_GetError(), true);
        return;
    }
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads_[instance];
    // SDL counts the opens of a device, so closing the second handle drops the extra count and
    // leaves the stored one usable.
    if (pad.controller) {
        SDL_GameControllerClose(controller);  // already open: SDL reported it twice
        return;
    }
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Note(std::string("gamepad connected: ") + (name ? name : "unnamed"), false);
}

void SdlInput::RemovePad(int32_t instance) {
    // Whatever the pad still holds is let go, so no action stays down on its account. The pairs
    // are collected first because Release erases from the sets being walked. An action also held
    // by a key stays down.
    std::vector<std::pair<std::string, uint64_t>> released;
    for (const auto& [action, sources] : held_) {
        for (uint64_t source : sources) {
            if ((source & kButtonSource) == kButtonSource && PadOf(source) == instance) {
                released.emplace_back(action, source);
            }
        }
    }
    for (const auto& [action, source] : released) Release(action, source);
    const auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    if (found->second.controller) {
        SDL_GameControllerClose(found->second.controller);
        Note("gamepad disconnected", false);
    }
    pads_.erase(found);
    // With no steering pad the stick reads as zero, so if it was last reported off centre, the
    // next TakeEvents reports it centred.
    if (steeringPad_ == instance) steeringPad_.reset();
}

void SdlInput::HandleMouse(const SDL_Event& event) {
    // Touches come as finger events as well; SDL's copies of them as a mouse are dropped.
    if (event.type == SDL_MOUSEMOTION) {
        // Movement counts only during a drag that was not caught; plain hovering queues nothing.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || mouseCaught_) return;
        Pointer(InputEvent::Kind::PointerMove, kMouse,
                Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) *
                    pointsToPixels_);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) *
                    pointsToPixels_;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        // The catcher, if there is one, is asked once per press. When it claims the press, the
        // moves and the release are held back too, so the queue gets no end without its beginning.
        mouseCaught_ = catcher_ && catcher_();
        if (!mouseCaught_) Pointer(InputEvent::Kind::PointerDown, kMouse, at);
        return;
    }
    if (!mouseDown_) return;
    mouseDown_ = false;
    if (!std::exchange(mouseCaught_, false)) {
        Pointer(InputEvent::Kind::PointerUp, kMouse, at);
    }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, copied as a touch
    // SDL gives touches as fractions of the window, so they are scaled by the pixel size and not
    // by the point factor: 0.5 across 1600 pixels is 800.
    const Vec2 at = Vec2(event.tfinger.x, event.tfinger.y) * pixelSize_;
    const int64_t id = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        const auto [finger, added] = fingers_.emplace(id, Finger{FreePointer(), false});
        if (!added) return;  // a second down for one finger: the first still holds
        // A caught finger keeps its entry, so its later moves and release are recognised and
        // swallowed.
        finger->second.caught = catcher_ && catcher_();
        if (!finger->second.caught) {
            Pointer(InputEvent::Kind::PointerDown, finger->second.pointer, at);
        }
        return;
    }
    const auto finger = fingers_.find(id);
    if (finger == fingers_.end()) return;
    // Copied because a release erases the entry on the next line, while its pointer and caught
    // flag are still needed.
    const Finger held = finger->second;
    if (event.type == SDL_FINGERUP) fingers_.erase(finger);
    if (held.caught) return;
    Pointer(
        event.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove,
        held.pointer, at);
}

// Returns the lowest number from 1 that no finger holds: with 1 and 3 taken it gives 2. Caught
// fingers count as holding theirs.
int SdlInput::FreePointer() const {
    int pointer = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& entry) { return entry.second.pointer == pointer; })) {
        ++pointer;
    }
    return pointer;
}

void SdlInput::Pointer(InputEvent::Kind kind, int pointer, Vec2 pixels) {
    InputEvent event;
    event.kind = kind;
    event.pointer = pointer;
    // Converted on arrival, so a resize before TakeEvents does not shift positions already queued.
    event.position = space_.ToCanvas(pixels);
    queued_.push_back(event);
}

// With W held, pressing Up adds a second source to the same action and queues nothing; releasing W
// then leaves Up, and ActionUp waits for that one. An emptied set stays in the map for the next
// press.
void SdlInput::Press(std::string_view action, uint64_t source) {
    auto held = held_.find(action);
    if (held == held_.end()) held = held_.emplace(std::string(action), std::set<uint64_t>{}).first;
    const bool first = held->second.empty();
    if (!held->second.insert(source).second || !first) return;
    InputEvent event;
    event.kind = InputEvent::Kind::ActionDown;
    event.action = std::string(action);
    queued_.push_back(event);
}

void SdlInput::Release(std::string_view action, uint64_t source) {
    const auto held = held_.find(action);
    // A release whose source was not recorded as held erases nothing and is ignored, so an
    // ActionUp follows only a recorded press.
    if (held == held_.end() || held->second.erase(source) == 0 || !held->second.empty()) return;
    InputEvent event;
    event.kind = InputEvent::Kind::ActionUp;
    event.action = std::string(action);
    queued_.push_back(event);
}

Vec2 SdlInput::SteeringStick() const {
    if (!steeringPad_) return Vec2(0.0f);
    const auto pad = pads_.find(*steeringPad_);
    return pad == pads_.end() ? Vec2(0.0f) : pad->second.stick;
}

std::vector<InputEvent> SdlInput::TakeEvents() {
    // The stick holds until its next report, so only where it ended up matters.
    const Vec2 stick = SteeringStick();
    // Any number of axis events between two calls becomes one Stick event, and a stick back where
    // it was last reported adds none.
    if (stick != reportedStick_) {
        reportedStick_ = stick;
        InputEvent event;
        event.kind = InputEvent::Kind::Stick;
        event.position = stick;
        queued_.push_back(event);
    }
    return std::exchange(queued_, {});
}

void SdlInput::Note(const std::string& text, bool warning) {
    if (!console_) return;
    if (warning) {
        console_->Warn(text);
    } else {
        console_->Info(text);
    }
}

}  // namespace wb
