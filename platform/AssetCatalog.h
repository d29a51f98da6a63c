#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextTable.h"

namespace wb {

// What the data folder holds: the scene and template names (from their file names),
// the named physics layers, the sound names and the text table. Names that come from saves or
// settings are matched against these lists, never joined into a path unchecked.
class AssetCatalog {
  public:
    static constexpr int kMaxLayers = 32;
    // The files that define sounds, in the order they are read: effects, then music.
    static constexpr const char* kSoundFiles[] = {"sounds.json", "music.json"};

    // Reads the folder's listing; returns errors as "file: what is wrong".
    std::vector<std::string> Load(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    bool HasScene(std::string_view name) const;
    bool HasTemplate(std::string_view name) const;
    bool HasSound(std::string_view name) const;
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& templates() const { return templates_; }
    const std::vector<std::string>& sounds() const { return sounds_; }
    // The texts of the game's own screens (credits, loading, titles) that the story and menu
    // table of texts.json does not hold, kept in a file of their own beside it.
    static constexpr const char* kInterfaceTextsFile = "interface_texts.json";

    // data/texts.json followed by data/interface_texts.json, checked as they load; empty
    // when the folder has neither.
    const TextTable& texts() const { return texts_; }

    std::filesystem::path ScenePath(std::string_view name) const;
    std::filesystem::path TemplatePath(std::string_view name) const;
    // How a data file is named in messages: "data/scenes/Menu.json".
    std::string DisplayName(const std::filesystem::path& file) const;

    // A text of data/config.json by its path of keys ("ads/bannerUnitId"); empty
    // when it is not there.
    std::string Setting(std::string_view path) const;

    std::optional<int> LayerIndex(std::string_view name) const;
    const std::vector<std::string>& layers() const { return layers_; }

  private:
    std::filesystem::path root_;
    std::vector<std::string> scenes_;
    std::vector<std::string> templates_;
    std::vector<std::string> sounds_;
    TextTable texts_;
    std::vector<std::string> layers_{"Default"};
    std::map<std::string, std::string, std::less<>> settings_;
};

}  // namespace wb
