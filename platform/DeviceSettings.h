#pragma once

namespace wb {

// Device requests made by the game; the window build applies them, headless runs
// only record them.
struct DeviceSettings {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;

    int targetFrameRate = -1;  // -1: the platform's default
    int sleepTimeout = kSystemSleep;
};

}  // namespace wb
