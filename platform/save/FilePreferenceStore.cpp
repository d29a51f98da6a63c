#include "platform/save/FilePreferenceStore.h"

#include "platform/save/FileOps.h"

namespace wb {

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, WarningSink warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

template <typename T>
const T* FilePreferenceStore::Get(std::string_view key) const {
    const PreferenceValue* value = values_.Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

bool FilePreferenceStore::HasKey(std::string_view key) const {
    return values_.Find(key) != nullptr;
}

int32_t FilePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto* value = Get<int32_t>(key);
    return value ? *value : defaultValue;
}

float FilePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Get<float>(key);
    return value ? *value : defaultValue;
}

std::string FilePreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto* value = Get<std::string>(key);
    return value ? *value : defaultValue;
}

void FilePreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void FilePreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void FilePreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void FilePreferenceStore::Set(std::string_view key, PreferenceValue value) {
    // Refused here, with the key named, rather than writing a file that no longer parses.
    if (std::string problem = PreferenceMap::ProblemWith(key, value); !problem.empty()) {
        Warn(file().string() + ": not storing key " + PreferenceMap::Describe(std::string(key)) +
             ": " + problem);
        return;
    }
    if (values_.Set(key, std::move(value))) pending_ = true;
}

void FilePreferenceStore::DeleteAll() {
    if (values_.Clear()) pending_ = true;
}

bool FilePreferenceStore::Commit() {
    if (!pending_) return true;
    if (!holdReason_.empty()) return ReportCommitFailure(holdReason_);
    std::string error;
    std::optional<std::string> bytes = Encode(values_, error);
    if (!bytes) return ReportCommitFailure(file().string() + ": cannot save: " + error);
    if (!file_.Replace(*bytes, error)) {
        return ReportCommitFailure(file().string() + ": cannot save: " + error);
    }
    pending_ = false;
    lastCommitError_.clear();
    return true;
}

bool FilePreferenceStore::ReportCommitFailure(const std::string& error) {
    if (error != lastCommitError_) Warn(error + " (the changes are kept and saving is retried)");
    lastCommitError_ = error;
    return false;
}

void FilePreferenceStore::Load() {
    file_.RemoveLeftoverTemp();
    LoadResult main = LoadFrom(file());
    if (main == LoadResult::Loaded) return;
    LoadResult backup = LoadFrom(file_.backupFile());
    if (backup != LoadResult::Loaded) {
        if (main == LoadResult::Damaged) {
            Warn(file().string() + ": no usable backup, so the store starts empty");
        }
        return;
    }
    Warn(file().string() + ": " + (main == LoadResult::Missing ? "missing" : "damaged") +
         ", so the backup " + file_.backupFile().string() + " is used");
    // Writes the recovered values back under the store's own name at the next commit.
    pending_ = true;
}

FilePreferenceStore::LoadResult FilePreferenceStore::LoadFrom(const std::filesystem::path& from) {
    std::string bytes;
    std::string error;
    ReadResult read = ReadWholeFile(from, bytes, error);
    if (read == ReadResult::Missing) return LoadResult::Missing;
    if (read == ReadResult::Read) {
        if (std::optional<PreferenceMap> decoded = Decode(bytes, error)) {
            values_ = std::move(*decoded);
            return LoadResult::Loaded;
        }
    }
    MoveAsideOrHold(from, error);
    return LoadResult::Damaged;
}

bool FilePreferenceStore::MoveAsideOrHold(const std::filesystem::path& damaged,
                                          const std::string& why) {
    std::string error;
    if (std::optional<std::filesystem::path> movedTo = MoveAside(damaged, error)) {
        Warn(damaged.string() + ": " + why + "; moved it aside to " + movedTo->string());
        return true;
    }
    std::string reason = damaged.string() + ": " + why + "; it could not be moved aside (" + error +
                         "), so this store is not saved until it is";
    Warn(reason);
    HoldCommits(reason);
    return false;
}

bool FilePreferenceStore::AnyStoreFileExists() const {
    return NameTaken(file()) || NameTaken(file_.backupFile());
}

void FilePreferenceStore::Warn(const std::string& text) const {
    if (warn_) warn_(text);
}

}  // namespace wb
