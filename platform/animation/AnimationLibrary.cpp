/*
 * Turns an animation name into parsed data, or into messages that say why there is none. Both
 * public lookups go through one template that tries the cache, then checks the name, then reads
 * and parses the file; they differ only in the cache and the reader method they pass. Failures are
 * cached like successes, so a bad file is not read again on the next lookup.
 */
#include "platform/animation/AnimationLibrary.h"

#include <algorithm>

#include "platform/AssetCatalog.h"
#include "platform/JsonFile.h"
#include "platform/animation/AnimationDataReader.h"

namespace wb {
namespace {

// Dots and slashes fail the ASCII ranges, so "../Hero" is refused before a path is built.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

template <class T, class Read>
const AnimationLibrary::Loaded<T>& AnimationLibrary::Load(
    std::map<std::string, Loaded<T>, std::less<>>& cache, std::string_view name, Read read) {
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    // Inserted before the checks, so an early return leaves a cached failure with null data. Map
    // nodes do not move, so the returned reference survives later insertions.
    Loaded<T>& loaded = cache[std::string(name)];
    if (!IsPlainName(name)) {
        loaded.errors.push_back("animation name \"" + std::string(name) +
                                "\" is not a plain name (letters, digits, '_' or '-')");
        return loaded;
    }
    const std::filesystem::path file =
        catalog_.root() / "animation" / (std::string(name) + ".json");
    const std::string shown = catalog_.DisplayName(file);
    std::string error;
    const std::optional<Json> json = ReadJsonFile(file, error);
    if (!json) {
        loaded.errors.push_back(shown + ": " + error);
        return loaded;
    }
    AnimationDataReader reader(shown);
    loaded.data = read(reader, *json);
    loaded.errors = reader.errors();
    return loaded;
}

const AnimationLibrary::Loaded<AnimatorController>& AnimationLibrary::Controller(
    std::string_view name) {
    return Load(controllers_, name, [](AnimationDataReader& reader, const Json& json) {
        return reader.ReadController(json);
    });
}

const AnimationLibrary::Loaded<ClipSet>& AnimationLibrary::Clips(std::string_view name) {
    return Load(clipSets_, name, [](AnimationDataReader& reader, const Json& json) {
        return reader.ReadClipSet(json);
    });
}

}  // namespace wb
