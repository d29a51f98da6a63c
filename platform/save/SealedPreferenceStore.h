#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/save/FilePreferenceStore.h"
#include "platform/save/InstallationKey.h"

namespace wb {

// Progress a player should not edit: the file is sealed with this installation's
// key, so nothing in it is readable and any change to it is detected. `name` is
// bound into every seal, so files of different stores never pass for each other.
class SealedPreferenceStore final : public FilePreferenceStore {
  public:
    SealedPreferenceStore(std::string name, std::filesystem::path file,
                          std::filesystem::path keyFile, WarningSink warn);

    const std::filesystem::path& keyFile() const { return keyFile_; }

  private:
    // Loads the key, or creates one when no store file needs the old key.
    void PrepareKey();
    bool MoveStoreFilesAside(const std::string& why);
    void CreateKey();

    std::optional<std::string> Encode(const PreferenceMap& values,
                                      std::string& error) const override;
    std::optional<PreferenceMap> Decode(std::string_view bytes, std::string& error) const override;

    std::string name_;
    std::filesystem::path keyFile_;
    std::optional<InstallationKey> key_;
};

}  // namespace wb
