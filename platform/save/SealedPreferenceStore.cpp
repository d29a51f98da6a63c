/*
 * Keeps a store's values in sealed files and looks after the key they need. Construction settles
 * the key first and loads only when there is one. Encoding turns the values into text and seals
 * it, decoding opens the seal and parses the text, and both refuse without a key. When old files
 * are left without a usable key, the copy that owns the folder moves them aside before it makes a
 * new key, while a read-only copy leaves them in place.
 */
#include "platform/save/SealedPreferenceStore.h"

#include "platform/save/FileOps.h"
#include "platform/save/SealedBox.h"
#include "platform/save/Sodium.h"

namespace wb {

SealedPreferenceStore::SealedPreferenceStore(std::string name, std::filesystem::path file,
                                             std::filesystem::path keyFile, WarningSink warn,
                                             StoreAccess access)
    : FilePreferenceStore(std::move(file), std::move(warn), access, StoreLayout::TwoSlots),
      name_(std::move(name)),
      keyFile_(std::move(keyFile)) {
    // This has to wait for the constructor's body: while the base is being built, key_ does not
    // exist yet and a virtual call would not reach this class's Decode.
    PrepareKey();
    if (key_) Load();
}

std::optional<DecodedStore> SealedPreferenceStore::Parse(std::string_view bytes,
                                                         const InstallationKey& key,
                                                         std::string_view name,
                                                         std::string& error) {
    std::optional<SealedBox::Opened> opened = SealedBox::Open(bytes, key, name, error);
    if (!opened) return std::nullopt;
    std::optional<PreferenceMap> values = PreferenceMap::FromText(opened->plaintext, error);
    if (!values) {
        // The prefix tells this case from a seal that did not open: here the key fitted, but the
        // text inside is not a valid map.
        error = "sealed contents: " + error;
        return std::nullopt;
    }
    return DecodedStore{std::move(*values), opened->sequence};
}

void SealedPreferenceStore::PrepareKey() {
    if (access() == StoreAccess::MemoryOnly) return;
    if (!SodiumReady()) {
        // Leaves every file as it is: a later run may well open them.
        std::string reason = file().string() + ": libsodium failed to start, so the store " +
                             "is neither read nor saved";
        Warn(reason);
        HoldCommits(reason);
        return;
    }
    InstallationKey::ReadOutcome read = InstallationKey::Read(keyFile_);
    switch (read.status) {
        case InstallationKey::Status::Loaded:
            // A key can load and still come with a problem; that is worth a warning but does not
            // stop its use.
            if (!read.problem.empty()) Warn(keyFile_.string() + ": " + read.problem);
            key_ = read.key;
            return;
        case InstallationKey::Status::Missing:
            // No key and no store files means a fresh start, which goes on to CreateKey below.
            // Where store files exist, a new key could not open them, so they are dealt with
            // first.
            if (AnyStoreFileExists()) {
                KeyUnusable("cannot be opened: its key file " + keyFile_.string() + " is missing",
                            {});
                return;
            }
            break;
        case InstallationKey::Status::Unreadable:
            KeyUnusable("cannot be opened: its key file " + keyFile_.string() + " is unusable",
                        read.problem);
            return;
    }
    if (access() == StoreAccess::Owner) CreateKey();
}

// An empty `keyProblem` means that there is no key file to move, only store files.
void SealedPreferenceStore::KeyUnusable(const std::string& why, const std::string& keyProblem) {
    if (access() != StoreAccess::Owner) {
        Warn(file().string() + ": " + why + (keyProblem.empty() ? "" : " (" + keyProblem + ")") +
             "; left as it is for the copy that owns the folder");
        return;
    }
    // No new key is made while an old store file is still in its place, since that file would then
    // sit beside a key that cannot open it.
    if (!MoveStoreFilesAside(why)) return;
    // The key goes aside with the store, so the pair can still be recovered by hand.
    if (!keyProblem.empty() && !MoveAsideOrHold(keyFile_, keyProblem)) return;
    CreateKey();
}

bool SealedPreferenceStore::MoveStoreFilesAside(const std::string& why) {
    bool moved = true;
    for (const auto& storeFile : storeFiles()) {
        // The move stands before "&& moved", so one failure does not keep the remaining files from
        // being tried.
        if (NameTaken(storeFile)) moved = MoveAsideOrHold(storeFile, why) && moved;
    }
    return moved;
}

void SealedPreferenceStore::CreateKey() {
    std::string error;
    key_ = InstallationKey::Create(keyFile_, error);
    if (!key_) {
        std::string reason = error + "; the sealed store " + file().string() + " is not saved";
        Warn(reason);
        HoldCommits(reason);
    }
}

std::optional<std::string> SealedPreferenceStore::Encode(const PreferenceMap& values,
                                                         uint64_t sequence,
                                                         std::string& error) const {
    if (!key_) {
        error = "no key to seal it with";
        return std::nullopt;
    }
    return SealedBox::Seal(values.ToText(false), *key_, name_, sequence);
}

std::optional<DecodedStore> SealedPreferenceStore::Decode(std::string_view bytes,
                                                          std::string& error) const {
    if (!key_) {
        error = "no key to open it with";
        return std::nullopt;
    }
    return Parse(bytes, *key_, name_, error);
}

}  // namespace wb
