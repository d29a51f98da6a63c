#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace wb {

class AssetCatalog;

// The animation files of the data folder (data/animation/<name>.json), each read and
// checked once and then shared by every component that plays it. A name is matched as
// a plain file name, never joined into a path as it is.
class AnimationLibrary {
  public:
    template <class T>
    struct Loaded {
        std::shared_ptr<const T> data;    // null when the file did not load
        std::vector<std::string> errors;  // "data/animation/x.json: /json/path: what"
    };

    explicit AnimationLibrary(const AssetCatalog& catalog) : catalog_(catalog) {}

    const Loaded<AnimatorController>& Controller(std::string_view name);
    const Loaded<ClipSet>& Clips(std::string_view name);

  private:
    template <class T, class Read>
    const Loaded<T>& Load(std::map<std::string, Loaded<T>, std::less<>>& cache,
                          std::string_view name, Read read);

    const AssetCatalog& catalog_;
    std::map<std::string, Loaded<AnimatorController>, std::less<>> controllers_;
    std::map<std::string, Loaded<ClipSet>, std::less<>> clipSets_;
};

}  // namespace wb
