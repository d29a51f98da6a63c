#include "platform/save/PlainPreferenceStore.h"

namespace wb {

PlainPreferenceStore::PlainPreferenceStore(std::filesystem::path file, WarningSink warn,
                                           StoreAccess access)
    : FilePreferenceStore(std::move(file), std::move(warn), access) {
    Load();
}

std::optional<PreferenceMap> PlainPreferenceStore::Parse(std::string_view bytes,
                                                         std::string& error) {
    return PreferenceMap::FromText(bytes, error);
}

std::optional<std::string> PlainPreferenceStore::Encode(const PreferenceMap& values,
                                                        std::string&) const {
    return values.ToText(true) + "\n";
}

std::optional<PreferenceMap> PlainPreferenceStore::Decode(std::string_view bytes,
                                                          std::string& error) const {
    return Parse(bytes, error);
}

}  // namespace wb
