#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/InstallationKey.h"

namespace wb {

// The sealed file's layout: magic, format version, the save's sequence number (8 bytes,
// little-endian), the ciphertext's length (4 bytes, little-endian), a fresh 24-byte nonce,
// then the XChaCha20-Poly1305 ciphertext, then nothing but zero bytes (the padding that
// keeps a slot's size from one save to the next). The store's name, the format version
// and the sequence are bound in as associated data, so one store's file never opens as
// another's and a save cannot be passed off as newer or older than it is.
// Version 1, written before saves were numbered, has no sequence, no length and no
// padding; it is still opened, so those saves load.
class SealedBox {
  public:
    static constexpr std::string_view kMagic = "WBSP";
    static constexpr uint8_t kFormatVersion = 2;
    static constexpr uint8_t kUnnumberedVersion = 1;

    struct Opened {
        std::string plaintext;
        // None for a version 1 file.
        std::optional<uint64_t> sequence;
    };

    static std::string Seal(std::string_view plaintext, const InstallationKey& key,
                            std::string_view storeName, uint64_t sequence);
    static std::optional<Opened> Open(std::string_view sealed, const InstallationKey& key,
                                      std::string_view storeName, std::string& error);
};

}  // namespace wb
