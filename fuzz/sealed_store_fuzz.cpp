// The sealed store's loader. Bytes from a stranger almost never pass authentication,
// so the first byte chooses: odd, the rest is the file as it lies on disk (header,
// version and seal checks); even, the rest is what a file holds inside its seal,
// sealed here with this run's key (the contents' parser behind a valid seal).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "StoreRoundTrip.h"
#include "platform/save/InstallationKey.h"
#include "platform/save/SealedBox.h"
#include "platform/save/SealedPreferenceStore.h"
#include "platform/save/SlotPair.h"

namespace {

constexpr const char* kStoreName = "progress";

const wb::InstallationKey& RunKey() {
    static const wb::InstallationKey key = [] {
        char folder[] = "/tmp/wakeblade-fuzz-key-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        const std::string file = std::string(folder) + "/progress.key";
        std::string error;
        std::optional<wb::InstallationKey> made = wb::InstallationKey::Create(file, error);
        ::unlink(file.c_str());
        ::rmdir(folder);
        if (!made) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return *made;
    }();
    return key;
}

std::optional<wb::PreferenceMap> Parse(std::string_view bytes, std::string& error) {
    std::optional<wb::DecodedStore> decoded =
        wb::SealedPreferenceStore::Parse(bytes, RunKey(), kStoreName, error);
    if (!decoded) return std::nullopt;
    return std::move(decoded->values);
}

// Sealed as a save slot holds it: numbered, and padded out to the slot's block.
std::string SealAsSlot(std::string_view text) {
    std::string sealed = wb::SealedBox::Seal(text, RunKey(), kStoreName, 1);
    sealed.resize(
        (sealed.size() + wb::SlotPair::kBlock - 1) / wb::SlotPair::kBlock * wb::SlotPair::kBlock,
        '\0');
    return sealed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) != 0 ? std::string(rest) : SealAsSlot(rest);
    std::string error;
    std::optional<wb::PreferenceMap> values = Parse(file, error);
    if (!values) {
        wb::fuzz::CheckRefusal(error);
        return 0;
    }
    wb::fuzz::CheckRoundTrip(*values, [](std::string_view text, std::string& why) {
        return Parse(SealAsSlot(text), why);
    });
    return 0;
}
