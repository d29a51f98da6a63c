/*
 * Indexes a data folder so that scenes, templates, sounds, layers and settings can be looked up by
 * name. Load fills the lists and gathers problems as messages instead of stopping at the first
 * faulty file. The lookups then work on what Load stored, without reading the disk again.
 */
#include "platform/AssetCatalog.h"

#include <algorithm>

#include "platform/JsonFile.h"

namespace wb {
namespace {

bool IsPlainName(std::string_view name) {
    // The empty check is needed because all_of is true for an empty range. The explicit ranges
    // admit ASCII letters only, whatever the locale, and keep out dots and slashes.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::vector<std::string> ListNames(const std::filesystem::path& folder,
                                   std::vector<std::string>& errors, const AssetCatalog& catalog) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder gives an empty list and no error.
    if (!std::filesystem::is_directory(folder, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (IsPlainName(name)) {
            names.push_back(name);
        } else {
            // A badly named file is reported and left out, and the scan goes on.
            errors.push_back(catalog.DisplayName(entry.path()) +
                             ": file name is not a plain name (letters, digits, '_' or '-')");
        }
    }
    // Directory order is unspecified, so sorting makes the list the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Every text of the config, under its path of keys joined with '/'.
void FlattenSettings(const Json& json, const std::string& prefix,
                     std::map<std::string, std::string, std::less<>>& out) {
    for (const auto& [key, value] : json.items()) {
        // A text "x" under "b" inside "a" is stored as "a/b". Numbers, booleans and arrays are
        // passed over, and a path met twice keeps the later text.
        const std::string path = prefix.empty() ? key : prefix + "/" + key;
        if (value.is_object()) {
            FlattenSettings(value, path, out);
        } else if (value.is_string()) {
            out[path] = value.get<std::string>();
        }
    }
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> AssetCatalog::Load(const std::filesystem::path& root) {
    // Set before anything else is read, because DisplayName shortens paths against root_ when
    // errors are written.
    root_ = root;
    std::vector<std::string> errors;
    std::error_code ec;
    // Only a missing root ends the load early. Further down, an absent file is skipped, and a
    // faulty one adds its message while the rest still load.
    if (!std::filesystem::is_directory(root, ec)) {
        errors.push_back(root.string() + ": no such data folder");
        return errors;
    }
    scenes_ = ListNames(root / "scenes", errors, *this);
    templates_ = ListNames(root / "templates", errors, *this);

    std::string error;
    const std::filesystem::path layersFile = root / "layers.json";
    if (std::filesystem::exists(layersFile, ec)) {
        if (auto json = ReadJsonFile(layersFile, error)) {
            const Json& list = (*json)["layers"];
            if (!list.is_array() || list.empty() || list.size() > kMaxLayers) {
                errors.push_back(DisplayName(layersFile) +
                                 ": /layers: expected a list of 1 to 32 layer names");
            } else {
                // Cleared only once the list has passed its checks, so an absent or rejected file
                // leaves the existing layers in place.
                layers_.clear();
                for (std::size_t i = 0; i < list.size(); ++i) {
                    if (!list[i].is_string()) {
                        errors.push_back(DisplayName(layersFile) + ": /layers/" +
                                         std::to_string(i) + ": expected a name");
                        // A layer's number is its position, so a bad entry still takes a slot. If
                        // entry 1 of three is not a string, the third name keeps index 2.
                        layers_.push_back("");
                    } else {
                        layers_.push_back(list[i].get<std::string>());
                    }
                }
            }
        } else {
            errors.push_back(DisplayName(layersFile) + ": " + error);
        }
    }

    for (const char* file : kSoundFiles) {
        const std::filesystem::path soundsFile = root / file;
        if (!std::filesystem::exists(soundsFile, ec)) continue;
        if (auto json = ReadJsonFile(soundsFile, error)) {
            const Json& sounds = (*json)["sounds"];
            if (sounds.is_object()) {
                // Only the names are kept. Those of each sound file are appended to one list, so a
                // name found in two files appears twice, which HasSound is not affected by.
                for (const auto& [name, value] : sounds.items()) sounds_.push_back(name);
            } else {
                errors.push_back(DisplayName(soundsFile) + ": /sounds: expected an object");
            }
        } else {
            errors.push_back(DisplayName(soundsFile) + ": " + error);
        }
    }
    const std::filesystem::path textsFile = root / "texts.json";
    if (std::filesystem::exists(textsFile, ec)) {
        for (std::string& fault : texts_.LoadFile(textsFile, DisplayName(textsFile))) {
            errors.push_back(std::move(fault));
        }
    }
    const std::filesystem::path interfaceTextsFile = root / kInterfaceTextsFile;
    if (std::filesystem::exists(interfaceTextsFile, ec)) {
        for (std::string& fault :
             texts_.AddFile(interfaceTextsFile, DisplayName(interfaceTextsFile))) {
            errors.push_back(std::move(fault));
        }
    }
    const std::filesystem::path configFile = root / "config.json";
    if (std::filesystem::exists(configFile, ec)) {
        // The json variable is still in scope in the else branch, which lets it tell a file that
        // parsed to something other than an object from one that could not be read.
        if (auto json = ReadJsonFile(configFile, error); json && json->is_object()) {
            FlattenSettings(*json, "", settings_);
        } else {
            errors.push_back(DisplayName(configFile) + ": " +
                             (json ? "expected an object" : error));
        }
    }
    return errors;
}

std::string AssetCatalog::Setting(std::string_view path) const {
    auto found = settings_.find(path);
    // An unknown path gives an empty string, so callers cannot tell it from a setting whose text
    // is empty.
    return found == settings_.end() ? std::string() : found->second;
}

bool AssetCatalog::HasScene(std::string_view name) const {
    return Contains(scenes_, name);
}
bool AssetCatalog::HasTemplate(std::string_view name) const {
    return Contains(templates_, name);
}
bool AssetCatalog::HasSound(std::string_view name) const {
    return Contains(sounds_, name);
}

std::filesystem::path AssetCatalog::ScenePath(std::string_view name) const {
    // Builds the path from the name alone, without checking that the scene exists; HasScene
    // answers that.
    return root_ / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path AssetCatalog::TemplatePath(std::string_view name) const {
    return root_ / "templates" / (std::string(name) + ".json");
}

std::string AssetCatalog::DisplayName(const std::filesystem::path& file) const {
    // Measured from the root's parent so that the data folder's own name stays in front: with root
    // "/x/data", the file "/x/data/scenes/a.json" becomes "data/scenes/a.json". The work is purely
    // on the text of the paths. When no relative form exists, the full path is used.
    const std::filesystem::path relative = file.lexically_relative(root_.parent_path());
    return relative.empty() ? file.string() : relative.generic_string();
}

std::optional<int> AssetCatalog::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // Indexes start at 0, and the first match wins if a name is listed twice.
        if (layers_[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace wb
