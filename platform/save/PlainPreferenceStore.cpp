#include "platform/save/PlainPreferenceStore.h"

namespace wb {

PlainPreferenceStore::PlainPreferenceStore(std::filesystem::path file, WarningSink warn)
    : FilePreferenceStore(std::move(file), std::move(warn)) {
    Load();
}

std::optional<std::string> PlainPreferenceStore::Encode(const PreferenceMap& values,
                                                        std::string&) const {
    return values.ToText(true) + "\n";
}

std::optional<PreferenceMap> PlainPreferenceStore::Decode(std::string_view bytes,
                                                          std::string& error) const {
    return PreferenceMap::FromText(bytes, error);
}

}  // namespace wb
