#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/save/FilePreferenceStore.h"
#include "platform/save/InstallationKey.h"

namespace wb {

// Progress a player should not edit: each save is sealed with this installation's
// key, so nothing in it is readable and any change to it is detected. `name` is
// bound into every seal, so files of different stores never pass for each other.
// Saves go to two slots in turn ("<file>.a", "<file>.b"), each sealed with its sequence
// number; "<file>" itself is what a game from before slots wrote, still read.
class SealedPreferenceStore final : public FilePreferenceStore {
  public:
    SealedPreferenceStore(std::string name, std::filesystem::path file,
                          std::filesystem::path keyFile, WarningSink warn,
                          StoreAccess access = StoreAccess::Owner);

    // What loading makes of a file's bytes (the fuzz target's way in).
    static std::optional<DecodedStore> Parse(std::string_view bytes, const InstallationKey& key,
                                             std::string_view name, std::string& error);

    const std::filesystem::path& keyFile() const { return keyFile_; }

  private:
    // Loads the key, or (as the folder's owner) creates one when no store file needs
    // the old key.
    void PrepareKey();
    void KeyUnusable(const std::string& why, const std::string& keyProblem);
    bool MoveStoreFilesAside(const std::string& why);
    void CreateKey();

    std::optional<std::string> Encode(const PreferenceMap& values, uint64_t sequence,
                                      std::string& error) const override;
    std::optional<DecodedStore> Decode(std::string_view bytes, std::string& error) const override;

    std::string name_;
    std::filesystem::path keyFile_;
    std::optional<InstallationKey> key_;
};

}  // namespace wb
