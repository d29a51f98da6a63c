#include "platform/save/FilePreferenceStore.h"

#include <algorithm>
#include <exception>

#include "platform/save/FileOps.h"

namespace wb {
namespace {

// About ten seconds of frames: a disk that comes back is used again soon enough.
constexpr int kLongestWait = 600;

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, WarningSink warn,
                                         StoreAccess access)
    : file_(std::move(file)), warn_(std::move(warn)), access_(access) {}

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
    if (!pending_ && !flushOwed_) return true;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return false;
    }
    return CommitNow();
}

bool FilePreferenceStore::CommitNow() {
    if (!pending_ && !flushOwed_) return true;
    // The reason was given once, when the store opened.
    if (access_ != StoreAccess::Owner) return false;
    if (!holdReason_.empty()) return ReportCommitFailure(holdReason_);
    if (pending_) return WriteValues();
    std::string error;
    if (!file_.FlushFolder(error)) {
        return ReportCommitFailure(file().string() + ": saved, but " + error);
    }
    flushOwed_ = false;
    failuresInARow_ = 0;
    lastCommitError_.clear();
    return true;
}

bool FilePreferenceStore::WriteValues() {
    std::string error;
    std::optional<std::string> bytes = Encode(values_, error);
    if (!bytes) return ReportCommitFailure(file().string() + ": cannot save: " + error);
    if (bytes->size() > kMaxStoreBytes) {
        // The reader would refuse it and move it aside: better keep the last good save.
        return ReportCommitFailure(file().string() + ": cannot save: the store would take " +
                                   std::to_string(bytes->size()) + " bytes, more than the " +
                                   std::to_string(kMaxStoreBytes) +
                                   " a store may hold; the last save is kept");
    }
    switch (file_.Replace(*bytes, error)) {
        case AtomicFile::Outcome::Replaced:
            pending_ = false;
            flushOwed_ = false;
            failuresInARow_ = 0;
            lastCommitError_.clear();
            return true;
        case AtomicFile::Outcome::NotFlushed:
            // The values are in place; only the flush is tried again.
            pending_ = false;
            flushOwed_ = true;
            return ReportCommitFailure(file().string() + ": saved, but " + error);
        case AtomicFile::Outcome::Failed:
            break;
    }
    return ReportCommitFailure(file().string() + ": cannot save: " + error);
}

bool FilePreferenceStore::ReportCommitFailure(const std::string& error) {
    if (error != lastCommitError_) {
        Warn(error + (pending_ ? " (the changes are kept and saving is retried)"
                               : " (the flush is retried)"));
    }
    lastCommitError_ = error;
    failuresInARow_ = std::min(failuresInARow_ + 1, 16);
    framesToWait_ = std::min((1 << failuresInARow_) - 1, kLongestWait);
    return false;
}

void FilePreferenceStore::Load() {
    if (access_ == StoreAccess::MemoryOnly) return;
    if (access_ == StoreAccess::Owner) file_.RemoveLeftoverTemps();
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
    pending_ = access_ == StoreAccess::Owner;
}

FilePreferenceStore::LoadResult FilePreferenceStore::LoadFrom(const std::filesystem::path& from) {
    std::string bytes;
    std::string error;
    ReadResult read = ReadWholeFile(from, bytes, error);
    if (read == ReadResult::Missing) return LoadResult::Missing;
    if (read == ReadResult::Read) {
        if (std::optional<PreferenceMap> decoded = DecodeSafely(bytes, error)) {
            values_ = std::move(*decoded);
            return LoadResult::Loaded;
        }
    }
    if (access_ == StoreAccess::Owner) {
        MoveAsideOrHold(from, error);
    } else {
        Warn(from.string() + ": " + error + "; left as it is for the copy that owns the folder");
    }
    return LoadResult::Damaged;
}

// Nothing a store file holds may end the game: whatever the decoder throws is damage.
std::optional<PreferenceMap> FilePreferenceStore::DecodeSafely(std::string_view bytes,
                                                               std::string& error) const {
    try {
        return Decode(bytes, error);
    } catch (const std::exception& failure) {
        error = std::string("cannot be read: ") + failure.what();
    }
    return std::nullopt;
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
