#pragma once

#include "platform/save/PreferenceStore.h"
#include "platform/save/WarningSink.h"

namespace wb {

// What the window remembers between runs: fullscreen or not, and the windowed size. They
// live in a store of their own in the save folder, written the way every store is.
struct WindowSettings {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    bool fullscreen = false;
    int width = kDefaultWidth;
    int height = kDefaultHeight;

    bool operator==(const WindowSettings&) const = default;

    // The settings in `store`; what is missing is the default, and a value the window
    // cannot use gives the default or the nearest usable size, with a warning naming it.
    static WindowSettings Load(const PreferenceStore& store, const WarningSink& warn);
    // Saved with the store's next commit.
    void Save(PreferenceStore& store) const;
};

}  // namespace wb
