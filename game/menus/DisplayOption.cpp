/*
 * Runs one display setting per button, picked by the string `setting`. A click changes the
 * engine's shared DeviceSettings, and OnFrame rebuilds the caption from those same settings, so a
 * change made elsewhere shows as well. Vsync and shake are also written to the preference store on
 * the click, while fullscreen and the window size change only the device settings here.
 */
#include "game/menus/DisplayOption.h"

#include <algorithm>

#include "game/localisation/ChosenLanguage.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"

namespace wb {
namespace {

// Kept in ascending order: stepping to the next size and the fallback to the first both rely on
// it.
constexpr std::pair<int, int> kSizes[] = {{640, 360},  {960, 540},   {1280, 720},  {1366, 768},
                                          {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

}  // namespace

// A 1400 x 800 screen gets the first four sizes, up to 1366 x 768.
std::vector<std::pair<int, int>> DisplayOption::SizesFitting(int screenWidth, int screenHeight) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& size : kSizes) {
        const bool unknown = screenWidth <= 0 || screenHeight <= 0;
        if (unknown || (size.first <= screenWidth && size.second <= screenHeight)) {
            sizes.push_back(size);
        }
    }
    // On a screen below 640 x 360 nothing fits, but OnClick dereferences an element, so the list
    // must never be empty.
    if (sizes.empty()) sizes.push_back(kSizes[0]);
    return sizes;
}

void DisplayOption::OnClick() {
    DeviceSettings& device = engine().device();
    PreferenceStore& store = engine().system<SavedGame>().plain();
    if (setting == "fullscreen") {
        device.fullscreen = !device.fullscreen;
    } else if (setting == "vsync") {
        device.vsync = !device.vsync;
        store.SetInt(DeviceSettings::kVsyncKey, device.vsync ? 1 : 0);
    } else if (setting == "shake") {
        device.screenShake = !device.screenShake;
        store.SetInt(DeviceSettings::kScreenShakeKey, device.screenShake ? 1 : 0);
    } else {
        const std::vector<std::pair<int, int>> sizes =
            SizesFitting(device.screenWidth, device.screenHeight);
        // Only an exact match counts. With four sizes fitting, 1280 x 720 goes to 1366 x 768 and
        // then back to 640 x 360.
        const auto current = std::find(sizes.begin(), sizes.end(),
                                       std::pair(device.windowWidth, device.windowHeight));
        // The next one up, or from the smallest again; a size of its own goes to the first.
        const auto next =
            current == sizes.end() || current + 1 == sizes.end() ? sizes.begin() : current + 1;
        device.windowWidth = next->first;
        device.windowHeight = next->second;
    }
}

void DisplayOption::OnFrame() {
    if (!caption) return;
    const DeviceSettings& device = engine().device();
    if (setting == "size") {
        caption->text =
            std::to_string(device.windowWidth) + " x " + std::to_string(device.windowHeight);
        return;
    }
    const bool on = setting == "fullscreen" ? device.fullscreen
                    : setting == "vsync"    ? device.vsync
                                            : device.screenShake;
    caption->text = ChosenText(engine(), on ? "SettingOn" : "SettingOff", on ? "On" : "Off");
}

}  // namespace wb

using wb::DisplayOption;

WB_COMPONENT(DisplayOption) {
    type.Choice("setting", &DisplayOption::setting, {"fullscreen", "size", "vsync", "shake"})
        .Field("caption", &DisplayOption::caption);
}
