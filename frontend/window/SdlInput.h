#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/ui/CanvasSpace.h"
#include "platform/ui/InputSource.h"

union SDL_Event;
struct _SDL_GameController;

namespace wb {

class Console;

// The window's input for the UI (UiSystem reads it once per frame):
//   - the left mouse button is pointer 0, touch fingers are pointers 1, 2, ... (each finger
//     keeps its number until it lifts), at canvas coordinates (CanvasSpace);
//   - keys are actions, by their place on the keyboard (so WASD works on any layout):
//     W/A/S/D and the arrows move, J or Space "Attack", 1/2/3 or K/L/; "Skill1"/"Skill2"/
//     "Skill3", Q "HealthPotion", E "PowerPotion", Esc "Pause"; a key's repeats are ignored;
//   - gamepads (SDL game controllers, plugged in and out while playing): the left stick
//     steers (x right, y up; the joystick applies its dead zone), the D-pad moves like the
//     arrow keys, A "Attack", X/Y/B "Skill1"/"Skill2"/"Skill3", LB "HealthPotion",
//     RB "PowerPotion", Start "Pause".
// An action held by two keys or buttons at once goes up when the last of them does. A pad
// unplugged while held lets go of everything it held.
class SdlInput final : public InputSource {
  public:
    // Gamepad comings and goings are reported there, when given.
    explicit SdlInput(Console* console = nullptr);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's game controller support, so pads (those plugged in already, too) open and
    // report. Without it their events are still translated, as tests feed them.
    void EnableGamepads();

    // The window's size in points (what mouse positions are measured in) and in pixels
    // (what the canvas is laid over); they differ on a high-density screen. The bottom strip
    // the banner keeps (canvas units) moves the canvas as CanvasSpace says.
    void SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight,
                       float bottomStrip = 0.0f);
    // Asked at every pointer press before the game sees it; true keeps that pointer, down
    // to its release, from the game (a full-screen ad takes the click).
    void SetPointerCatcher(std::function<bool()> catcher) { catcher_ = std::move(catcher); }

    void Handle(const SDL_Event& event);
    std::vector<InputEvent> TakeEvents() override;

    static std::optional<std::string_view> KeyAction(int scancode);
    static std::optional<std::string_view> ButtonAction(int button);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        Vec2 stick{0.0f};
    };
    struct Finger {
        int pointer;
        bool caught;
    };

    void HandleKey(const SDL_Event& event);
    void HandleButton(const SDL_Event& event);
    void HandleAxis(const SDL_Event& event);
    void AddPad(int deviceIndex);
    void RemovePad(int32_t instance);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);

    void Press(std::string_view action, uint64_t source);
    void Release(std::string_view action, uint64_t source);
    void Pointer(InputEvent::Kind kind, int pointer, Vec2 pixels);
    int FreePointer() const;
    Vec2 SteeringStick() const;
    void Note(const std::string& text, bool warning);

    Console* console_;
    bool gamepadsEnabled_ = false;
    Vec2 pointsToPixels_{1.0f};
    Vec2 pixelSize_{1280.0f, 720.0f};
    CanvasSpace space_{1280, 720};
    std::function<bool()> catcher_;

    std::vector<InputEvent> queued_;
    std::map<std::string, std::set<uint64_t>, std::less<>> held_;
    bool mouseDown_ = false;
    bool mouseCaught_ = false;
    std::map<int64_t, Finger> fingers_;
    std::map<int32_t, Pad> pads_;
    std::optional<int32_t> steeringPad_;  // the pad whose stick moved last
    Vec2 reportedStick_{0.0f};
};

}  // namespace wb
