#include "frontend/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Console.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

constexpr int kMouse = 0;
constexpr float kFullAxis = 32767.0f;

// Where a held action came from, so two keys on one action are told apart.
constexpr uint64_t kKeySource = uint64_t{1} << 40;
constexpr uint64_t kButtonSource = uint64_t{2} << 40;

uint64_t KeySource(int scancode) {
    return kKeySource | static_cast<uint32_t>(scancode);
}

uint64_t ButtonSource(int32_t pad, int button) {
    return kButtonSource | (uint64_t{static_cast<uint32_t>(pad)} << 8) |
           static_cast<uint8_t>(button);
}

int32_t PadOf(uint64_t source) {
    return static_cast<int32_t>(static_cast<uint32_t>((source & ~kButtonSource) >> 8));
}

// The pad's buttons by the names bindings use.
const std::array<std::pair<SDL_GameControllerButton, std::string_view>, 14> kButtonNames = {{
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LS"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RS"},
}};

// What the menu keys mean in a menu; these stay put whatever the player rebinds.
const std::array<std::pair<SDL_Scancode, std::string_view>, 8> kKeyCommands = {{
    {SDL_SCANCODE_ESCAPE, UiSystem::kBack},
    {SDL_SCANCODE_RETURN, UiSystem::kConfirm},
    {SDL_SCANCODE_KP_ENTER, UiSystem::kConfirm},
    {SDL_SCANCODE_SPACE, UiSystem::kConfirm},
    {SDL_SCANCODE_UP, UiSystem::kFocusUp},
    {SDL_SCANCODE_DOWN, UiSystem::kFocusDown},
    {SDL_SCANCODE_LEFT, UiSystem::kFocusLeft},
    {SDL_SCANCODE_RIGHT, UiSystem::kFocusRight},
}};

const std::array<std::pair<SDL_GameControllerButton, std::string_view>, 7> kButtonCommands = {{
    {SDL_CONTROLLER_BUTTON_A, UiSystem::kConfirm},
    {SDL_CONTROLLER_BUTTON_B, UiSystem::kBack},
    {SDL_CONTROLLER_BUTTON_BACK, UiSystem::kBack},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, UiSystem::kFocusUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, UiSystem::kFocusDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, UiSystem::kFocusLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, UiSystem::kFocusRight},
}};

template <class Table, class Code>
std::string_view Lookup(const Table& table, Code code) {
    for (const auto& [entry, value] : table) {
        if (entry == code) return value;
    }
    return {};
}

float Axis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / kFullAxis, -1.0f, 1.0f);
}

}  // namespace

SdlInput::SdlInput(Console* console) : console_(console) {}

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
    gamepadsEnabled_ = true;
}

void SdlInput::SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight,
                             float bottomStrip) {
    pixelSize_ = Vec2(static_cast<float>(std::max(pixelWidth, 1)),
                      static_cast<float>(std::max(pixelHeight, 1)));
    pointsToPixels_ = pixelSize_ / Vec2(static_cast<float>(std::max(pointWidth, 1)),
                                        static_cast<float>(std::max(pointHeight, 1)));
    space_ = CanvasSpace(pixelWidth, pixelHeight, bottomStrip);
}

const InputBindings& SdlInput::bindings() const {
    static const InputBindings defaults;
    return bindings_ ? *bindings_ : defaults;
}

std::optional<std::string> SdlInput::KeyAction(int scancode) const {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (!name || !*name) return std::nullopt;
    return bindings().ActionOfKey(name);
}

std::optional<std::string> SdlInput::ButtonAction(int button) const {
    const std::string_view name = ButtonName(button);
    if (name.empty()) return std::nullopt;
    return bindings().ActionOfButton(name);
}

std::string_view SdlInput::ButtonName(int button) {
    return Lookup(kButtonNames, static_cast<SDL_GameControllerButton>(button));
}

std::string_view SdlInput::KeyCommand(int scancode, bool shift) {
    if (scancode == SDL_SCANCODE_TAB)
        return shift ? UiSystem::kFocusPrevious : UiSystem::kFocusNext;
    return Lookup(kKeyCommands, static_cast<SDL_Scancode>(scancode));
}

std::string_view SdlInput::ButtonCommand(int button) {
    return Lookup(kButtonCommands, static_cast<SDL_GameControllerButton>(button));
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
    const int scancode = event.key.keysym.scancode;
    const uint64_t source = KeySource(scancode);
    const std::string action = KeyAction(scancode).value_or("");
    if (event.type == SDL_KEYDOWN) {
        // Shift+Tab goes back; the command is kept so its release matches.
        const std::string command(KeyCommand(scancode, (event.key.keysym.mod & KMOD_SHIFT) != 0));
        commands_[source] = command;
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        Press(action, command, source, InputEvent::Device::Keyboard, name ? name : "");
    } else {
        Release(action, TakeCommand(source), source, InputEvent::Device::Keyboard);
    }
}

void SdlInput::HandleButton(const SDL_Event& event) {
    const int button = event.cbutton.button;
    const std::string action = ButtonAction(button).value_or("");
    const std::string command(ButtonCommand(button));
    if (ButtonName(button).empty()) return;
    const uint64_t source = ButtonSource(event.cbutton.which, event.cbutton.button);
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        commands_[source] = command;
        Press(action, command, source, InputEvent::Device::Pad, std::string(ButtonName(button)));
    } else {
        Release(action, TakeCommand(source), source, InputEvent::Device::Pad);
    }
}

std::string SdlInput::TakeCommand(uint64_t source) {
    const auto found = commands_.find(source);
    if (found == commands_.end()) return "";
    std::string command = std::move(found->second);
    commands_.erase(found);
    return command;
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
    if (pad.controller) {
        SDL_GameControllerClose(controller);  // already open: SDL reported it twice
        return;
    }
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Note(std::string("gamepad connected: ") + (name ? name : "unnamed"), false);
}

void SdlInput::RemovePad(int32_t instance) {
    const auto ofThisPad = [instance](uint64_t source) {
        return (source & kButtonSource) == kButtonSource && PadOf(source) == instance;
    };
    std::map<uint64_t, std::string> released;  // each button held, with its action
    for (const auto& [action, sources] : held_) {
        for (uint64_t source : sources) {
            if (ofThisPad(source)) released[source] = action;
        }
    }
    for (const auto& [source, command] : commands_) {
        if (ofThisPad(source)) released.try_emplace(source, "");
    }
    for (const auto& [source, action] : released) {
        Release(action, TakeCommand(source), source, InputEvent::Device::Pad);
    }
    const auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    if (found->second.controller) {
        SDL_GameControllerClose(found->second.controller);
        Note("gamepad disconnected", false);
    }
    pads_.erase(found);
    if (steeringPad_ == instance) steeringPad_.reset();
}

void SdlInput::HandleMouse(const SDL_Event& event) {
    // Touches come as finger events as well; SDL's copies of them as a mouse are dropped.
    if (event.type == SDL_MOUSEMOTION) {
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
    const Vec2 at = Vec2(event.tfinger.x, event.tfinger.y) * pixelSize_;
    const int64_t id = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        const auto [finger, added] = fingers_.emplace(id, Finger{FreePointer(), false});
        if (!added) return;  // a second down for one finger: the first still holds
        finger->second.caught = catcher_ && catcher_();
        if (!finger->second.caught) {
            Pointer(InputEvent::Kind::PointerDown, finger->second.pointer, at);
        }
        return;
    }
    const auto finger = fingers_.find(id);
    if (finger == fingers_.end()) return;
    const Finger held = finger->second;
    if (event.type == SDL_FINGERUP) fingers_.erase(finger);
    if (held.caught) return;
    Pointer(
        event.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove,
        held.pointer, at);
}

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
    event.position = space_.ToCanvas(pixels);
    queued_.push_back(event);
}

void SdlInput::Press(const std::string& action, const std::string& command, uint64_t source,
                     InputEvent::Device device, const std::string& key) {
    // The action goes down with the first key or button holding it; the command, a menu's
    // own, with each. A key meaning neither is still a key pressed (it skips the intro).
    bool first = false;
    if (!action.empty()) {
        auto held = held_.find(action);
        if (held == held_.end()) held = held_.emplace(action, std::set<uint64_t>{}).first;
        const bool wasEmpty = held->second.empty();
        if (!held->second.insert(source).second) return;
        first = wasEmpty;
    }
    InputEvent event;
    event.kind = InputEvent::Kind::ActionDown;
    event.action = first ? action : "";
    event.command = command;
    event.key = key;
    event.device = device;
    queued_.push_back(event);
}

void SdlInput::Release(const std::string& action, const std::string& command, uint64_t source,
                       InputEvent::Device device) {
    bool last = false;
    if (!action.empty()) {
        const auto held = held_.find(action);
        if (held != held_.end() && held->second.erase(source) != 0) {
            last = held->second.empty();
        } else if (command.empty()) {
            return;  // an up never pressed
        }
    }
    if (!last && command.empty()) return;
    InputEvent event;
    event.kind = InputEvent::Kind::ActionUp;
    event.action = last ? action : "";
    event.command = command;
    event.device = device;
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
    if (stick != reportedStick_) {
        reportedStick_ = stick;
        InputEvent event;
        event.kind = InputEvent::Kind::Stick;
        event.position = stick;
        event.device = InputEvent::Device::Pad;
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
