// The plain store's loader on any bytes a settings file may hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "StoreRoundTrip.h"
#include "platform/save/PlainPreferenceStore.h"

// Bytes that parse must survive being written out and parsed again; refused bytes must come with a
// reason. Either check aborts when it fails, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<wb::PreferenceMap> values = wb::PlainPreferenceStore::Parse(bytes, error);
    if (!values) {
        wb::fuzz::CheckRefusal(error);
        // A refusal with a reason is a normal outcome.
        return 0;
    }
    wb::fuzz::CheckRoundTrip(*values, [](std::string_view text, std::string& why) {
        return wb::PlainPreferenceStore::Parse(text, why);
    });
    return 0;
}
