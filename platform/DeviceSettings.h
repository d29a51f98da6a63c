#pragma once

namespace wb {

class Console;
class PreferenceStore;

// Device requests made by the game; the window build applies them, headless runs
// only record them.
struct DeviceSettings {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;

    int targetFrameRate = -1;  // -1: the platform's default
    int sleepTimeout = kSystemSleep;

    // The Display page's choices. The window build applies a change on the next frame and
    // writes back what the window then is (F11 toggles fullscreen too), with the usable
    // screen's size (0 where there is no screen, headless).
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool vsync = false;
    bool screenShake = true;
    int screenWidth = 0;
    int screenHeight = 0;

    // Vsync and screen shake live in the settings store, as 0 or 1 under these keys.
    static constexpr const char* kVsyncKey = "Vsync";
    static constexpr const char* kScreenShakeKey = "ScreenShake";
    // Reads them; a value other than 0 or 1 keeps the default with a warning naming it.
    void ReadChoices(const PreferenceStore& store, Console& console);
};

}  // namespace wb
