/*
 * Encrypts a store's text into one block of bytes and opens such a block again. Sealing lays out
 * the header, draws a random nonce and encrypts straight into the space behind it. Opening checks
 * size, magic and version first, then for the current version the length and the padding, and
 * leaves the final say to decryption. Both directions build the associated data with the same
 * helper and use the same offsets, so a change to either must keep existing files readable.
 */
#include "platform/save/SealedBox.h"

#include <sodium.h>

#include <algorithm>

#include "platform/save/Sodium.h"

namespace wb {
namespace {

// The magic fills bytes 0 to 3, the version is byte 4, the sequence takes 5 to 12 and the length
// 13 to 16. That makes the unnumbered header 5 bytes long and the numbered one 17.
constexpr std::size_t kVersionAt = SealedBox::kMagic.size();
constexpr std::size_t kUnnumberedHeaderSize = kVersionAt + 1;
constexpr std::size_t kSequenceSize = 8;
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kHeaderSize = kUnnumberedHeaderSize + kSequenceSize + kLengthSize;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The key is handed to libsodium as a bare pointer with no size, so a mismatch has to stop the
// build.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == InstallationKey::kSize);

// Store "progress" in version 2 with sequence 7 gives the three lines progress, 2 and 7; without a
// sequence the text ends after the version. Any change to this text would keep existing saves from
// opening.
std::string AssociatedData(std::string_view storeName, uint8_t version,
                           std::optional<uint64_t> sequence) {
    std::string data = std::string(storeName) + '\n' + std::to_string(version);
    if (sequence) data += '\n' + std::to_string(*sequence);
    return data;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// Overwrites bytes that must already be in the string, lowest byte first whatever the machine's
// own order: 300 in four bytes becomes 2c 01 00 00.
void PutLittleEndian(std::string& out, std::size_t at, uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

uint64_t GetLittleEndian(std::string_view in, std::size_t at, std::size_t size) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The cast to unsigned char has to come first: a char of 0x80 or above may be negative,
        // and widening it would fill the upper bits with ones.
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return value;
}

// Expects the nonce with the ciphertext and its tag right behind it. The caller must have made
// sure that at least a nonce and a tag are present, or the size of the plaintext would wrap
// around.
std::optional<std::string> Decrypt(std::string_view nonceAndCipher, const InstallationKey& key,
                                   const std::string& associated, std::string& error) {
    const unsigned char* nonce = Bytes(nonceAndCipher);
    std::string_view cipher = nonceAndCipher.substr(kNonceSize);
    std::string plaintext(cipher.size() - kTagSize, '\0');
    unsigned long long plainSize = 0;
    // The tag covers the associated data as well as the ciphertext, so a wrong key, a changed byte
    // and another store's name all fail here and cannot be told apart.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Bytes(plaintext), &plainSize, nullptr,
                                                   Bytes(cipher), cipher.size(), Bytes(associated),
                                                   associated.size(), nonce, key.bytes()) != 0) {
        error = "does not open with this installation's key (damaged, or sealed with another key)";
        return std::nullopt;
    }
    plaintext.resize(plainSize);
    return plaintext;
}

std::string TooShort(std::size_t size) {
    return "is too short (" + std::to_string(size) + " bytes) to be a sealed store";
}

}  // namespace

std::string SealedBox::Seal(std::string_view plaintext, const InstallationKey& key,
                            std::string_view storeName, uint64_t sequence) {
    SodiumReady();
    const std::string associated = AssociatedData(storeName, kFormatVersion, sequence);
    // Ciphertext is as long as the text plus a 16-byte tag, so 100 bytes of text make a file of 17
    // + 24 + 116 = 157 bytes before any padding.
    const std::size_t cipherSize = plaintext.size() + kTagSize;
    std::string sealed(kHeaderSize + kNonceSize + cipherSize, '\0');
    sealed.replace(0, kMagic.size(), kMagic);
    sealed[kVersionAt] = static_cast<char>(kFormatVersion);
    PutLittleEndian(sealed, kUnnumberedHeaderSize, sequence, kSequenceSize);
    PutLittleEndian(sealed, kUnnumberedHeaderSize + kSequenceSize, cipherSize, kLengthSize);
    unsigned char* nonce = Bytes(sealed) + kHeaderSize;
    // Each save needs a new nonce, because repeating one under the same key would give away the
    // encryption. 24 random bytes make a repeat too unlikely to need a counter.
    randombytes_buf(nonce, kNonceSize);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &written, Bytes(plaintext),
                                               plaintext.size(), Bytes(associated),
                                               associated.size(), nullptr, nonce, key.bytes());
    return sealed;
}

std::optional<SealedBox::Opened> SealedBox::Open(std::string_view sealed,
                                                 const InstallationKey& key,
                                                 std::string_view storeName, std::string& error) {
    // This is the version 1 minimum, 5 + 24 + 16 = 45 bytes, and enough to reach the version byte.
    // Version 2 needs 57 and is measured again below.
    if (sealed.size() < kUnnumberedHeaderSize + kNonceSize + kTagSize) {
        error = TooShort(sealed.size());
        return std::nullopt;
    }
    if (!sealed.starts_with(kMagic)) {
        error = "is not a sealed store file";
        return std::nullopt;
    }
    SodiumReady();
    const auto version = static_cast<uint8_t>(sealed[kVersionAt]);
    if (version == kUnnumberedVersion) {
        const std::string associated = AssociatedData(storeName, version, std::nullopt);
        std::optional<std::string> plaintext =
            Decrypt(sealed.substr(kUnnumberedHeaderSize), key, associated, error);
        if (!plaintext) return std::nullopt;
        return Opened{std::move(*plaintext), std::nullopt};
    }
    if (version != kFormatVersion) {
        error = "has format version " + std::to_string(version) + "; this game reads versions " +
                std::to_string(kUnnumberedVersion) + " and " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    if (sealed.size() < kHeaderSize + kNonceSize + kTagSize) {
        error = TooShort(sealed.size());
        return std::nullopt;
    }
    // Both numbers are so far only what the file claims. The length is checked against the real
    // size next, and the sequence is proved when decryption succeeds with it.
    const uint64_t sequence = GetLittleEndian(sealed, kUnnumberedHeaderSize, kSequenceSize);
    const uint64_t cipherSize =
        GetLittleEndian(sealed, kUnnumberedHeaderSize + kSequenceSize, kLengthSize);
    const std::string_view body = sealed.substr(kHeaderSize);
    // The size check above leaves at least a nonce and a tag in the body, so the subtraction
    // cannot wrap. A 200-byte file has 183 bytes after its header, which allows lengths from 16 to
    // 159.
    if (cipherSize < kTagSize || cipherSize > body.size() - kNonceSize) {
        error = "says it holds " + std::to_string(cipherSize) + " sealed bytes, but " +
                std::to_string(body.size() - kNonceSize) + " follow its header";
        return std::nullopt;
    }
    const std::string_view padding = body.substr(kNonceSize + cipherSize);
    // The padding lies outside what the tag covers, so a changed byte there would go unnoticed
    // without this check.
    if (std::any_of(padding.begin(), padding.end(), [](char byte) { return byte != '\0'; })) {
        error = "has bytes other than padding after its sealed contents";
        return std::nullopt;
    }
    const std::string associated = AssociatedData(storeName, version, sequence);
    std::optional<std::string> plaintext =
        Decrypt(body.substr(0, kNonceSize + cipherSize), key, associated, error);
    if (!plaintext) return std::nullopt;
    return Opened{std::move(*plaintext), sequence};
}

}  // namespace wb
