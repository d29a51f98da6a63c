#include "platform/save/SealedBox.h"

#include <sodium.h>

#include "platform/save/Sodium.h"

namespace wb {
namespace {

constexpr std::size_t kHeaderSize = SealedBox::kMagic.size() + 1;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == InstallationKey::kSize);

std::string AssociatedData(std::string_view storeName) {
    return std::string(storeName) + '\n' + std::to_string(SealedBox::kFormatVersion);
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string SealedBox::Seal(std::string_view plaintext, const InstallationKey& key,
                            std::string_view storeName) {
    SodiumReady();
    std::string associated = AssociatedData(storeName);
    std::string sealed(kHeaderSize + kNonceSize + plaintext.size() + kTagSize, '\0');
    sealed.replace(0, kMagic.size(), kMagic);
    sealed[kMagic.size()] = static_cast<char>(kFormatVersion);
    unsigned char* nonce = Bytes(sealed) + kHeaderSize;
    randombytes_buf(nonce, kNonceSize);
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &cipherSize, Bytes(plaintext),
                                               plaintext.size(), Bytes(associated),
                                               associated.size(), nullptr, nonce, key.bytes());
    return sealed;
}

std::optional<std::string> SealedBox::Open(std::string_view sealed, const InstallationKey& key,
                                           std::string_view storeName, std::string& error) {
    if (sealed.size() < kHeaderSize + kNonceSize + kTagSize) {
        error = "is too short (" + std::to_string(sealed.size()) + " bytes) to be a sealed store";
        return std::nullopt;
    }
    if (!sealed.starts_with(kMagic)) {
        error = "is not a sealed store file";
        return std::nullopt;
    }
    auto version = static_cast<uint8_t>(sealed[kMagic.size()]);
    if (version != kFormatVersion) {
        error = "has format version " + std::to_string(version) + "; this game reads version " +
                std::to_string(kFormatVersion);
        return std::nullopt;
    }
    SodiumReady();
    std::string associated = AssociatedData(storeName);
    const unsigned char* nonce = Bytes(sealed) + kHeaderSize;
    std::string_view cipher = sealed.substr(kHeaderSize + kNonceSize);
    std::string plaintext(cipher.size() - kTagSize, '\0');
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Bytes(plaintext), &plainSize, nullptr,
                                                   Bytes(cipher), cipher.size(), Bytes(associated),
                                                   associated.size(), nonce, key.bytes()) != 0) {
        error = "does not open with this installation's key (damaged, or sealed with another key)";
        return std::nullopt;
    }
    plaintext.resize(plainSize);
    return plaintext;
}

}  // namespace wb
