/*
 * Keeps preferences as indented JSON text in a single file, leaving loading and committing to the
 * base class and supplying just the conversion between values and bytes.
 */
#include "platform/save/PlainPreferenceStore.h"

namespace wb {

PlainPreferenceStore::PlainPreferenceStore(std::filesystem::path file, WarningSink warn,
                                           StoreAccess access)
    : FilePreferenceStore(std::move(file), std::move(warn), access, StoreLayout::OneFile) {
    // Load needs this class's Decode, and a virtual call made from the base constructor would not
    // reach it.
    Load();
}

std::optional<PreferenceMap> PlainPreferenceStore::Parse(std::string_view bytes,
                                                         std::string& error) {
    return PreferenceMap::FromText(bytes, error);
}

std::optional<std::string> PlainPreferenceStore::Encode(const PreferenceMap& values, uint64_t,
                                                        std::string&) const {
    return values.ToText(true) + "\n";
}

std::optional<DecodedStore> PlainPreferenceStore::Decode(std::string_view bytes,
                                                         std::string& error) const {
    std::optional<PreferenceMap> values = Parse(bytes, error);
    if (!values) return std::nullopt;
    // The text carries no sequence number, so none is reported.
    return DecodedStore{std::move(*values), std::nullopt};
}

}  // namespace wb
