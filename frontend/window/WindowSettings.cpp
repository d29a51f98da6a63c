/*
 * Keeps the fullscreen flag and window size as three integers under keys shared by loading and
 * saving, so renaming a key orphans the value already stored.
 */
#include "frontend/window/WindowSettings.h"

#include "platform/save/SavedValueReader.h"

namespace wb {
namespace {

// Checked for each side separately and only in Load: Save stores a width of 200 as it is, and the
// next Load finds it out of range.
constexpr int kSmallestSide = 320;
constexpr int kLargestSide = 16384;
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";

}  // namespace

WindowSettings WindowSettings::Load(const PreferenceStore& store, const WarningSink& warn) {
    const SavedValueReader reader(store, "window settings", warn);
    WindowSettings settings;
    int32_t fullscreen = 0;
    reader.ReadInt(kFullscreen, fullscreen, 0, 1);
    settings.fullscreen = fullscreen != 0;
    reader.ReadInt(kWidth, settings.width, kSmallestSide, kLargestSide);
    reader.ReadInt(kHeight, settings.height, kSmallestSide, kLargestSide);
    return settings;
}

void WindowSettings::Save(PreferenceStore& store) const {
    store.SetInt(kFullscreen, fullscreen ? 1 : 0);
    store.SetInt(kWidth, width);
    store.SetInt(kHeight, height);
}

}  // namespace wb
