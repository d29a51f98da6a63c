#pragma once

#include <filesystem>

#include "platform/save/FilePreferenceStore.h"

namespace wb {

// Settings a player may read and edit by hand: a small JSON file with typed values,
// kept as one file (never slots) so there is one file to edit.
class PlainPreferenceStore final : public FilePreferenceStore {
  public:
    PlainPreferenceStore(std::filesystem::path file, WarningSink warn,
                         StoreAccess access = StoreAccess::Owner);

    // What loading makes of a file's bytes (the fuzz target's way in).
    static std::optional<PreferenceMap> Parse(std::string_view bytes, std::string& error);

  private:
    std::optional<std::string> Encode(const PreferenceMap& values, uint64_t sequence,
                                      std::string& error) const override;
    std::optional<DecodedStore> Decode(std::string_view bytes, std::string& error) const override;
};

}  // namespace wb
