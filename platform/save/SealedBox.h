#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/InstallationKey.h"

namespace wb {

// The sealed file's layout: magic, format version, a fresh 24-byte nonce, then the
// XChaCha20-Poly1305 ciphertext. The store's name and the format version are bound
// in as associated data, so one store's file never opens as another's.
class SealedBox {
  public:
    static constexpr std::string_view kMagic = "WBSP";
    static constexpr uint8_t kFormatVersion = 1;

    static std::string Seal(std::string_view plaintext, const InstallationKey& key,
                            std::string_view storeName);
    static std::optional<std::string> Open(std::string_view sealed, const InstallationKey& key,
                                           std::string_view storeName, std::string& error);
};

}  // namespace wb
