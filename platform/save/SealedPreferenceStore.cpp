#include "platform/save/SealedPreferenceStore.h"

#include "platform/save/FileOps.h"
#include "platform/save/SealedBox.h"
#include "platform/save/Sodium.h"

namespace wb {

SealedPreferenceStore::SealedPreferenceStore(std::string name, std::filesystem::path file,
                                             std::filesystem::path keyFile, WarningSink warn)
    : FilePreferenceStore(std::move(file), std::move(warn)),
      name_(std::move(name)),
      keyFile_(std::move(keyFile)) {
    PrepareKey();
    if (key_) Load();
}

void SealedPreferenceStore::PrepareKey() {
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
            if (!read.problem.empty()) Warn(keyFile_.string() + ": " + read.problem);
            key_ = read.key;
            return;
        case InstallationKey::Status::Missing:
            if (AnyStoreFileExists() && !MoveStoreFilesAside("cannot be opened: its key file " +
                                                             keyFile_.string() + " is missing")) {
                return;
            }
            break;
        case InstallationKey::Status::Unreadable:
            // The key goes aside with the store, so the pair can still be recovered by hand.
            if (!MoveStoreFilesAside("cannot be opened: its key file " + keyFile_.string() +
                                     " is unusable") ||
                !MoveAsideOrHold(keyFile_, read.problem)) {
                return;
            }
            break;
    }
    CreateKey();
}

bool SealedPreferenceStore::MoveStoreFilesAside(const std::string& why) {
    bool moved = true;
    for (const auto& storeFile : {file(), backupFile()}) {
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
                                                         std::string& error) const {
    if (!key_) {
        error = "no key to seal it with";
        return std::nullopt;
    }
    return SealedBox::Seal(values.ToText(false), *key_, name_);
}

std::optional<PreferenceMap> SealedPreferenceStore::Decode(std::string_view bytes,
                                                           std::string& error) const {
    if (!key_) {
        error = "no key to open it with";
        return std::nullopt;
    }
    std::optional<std::string> plaintext = SealedBox::Open(bytes, *key_, name_, error);
    if (!plaintext) return std::nullopt;
    return PreferenceMap::FromText(*plaintext, error);
}

}  // namespace wb
