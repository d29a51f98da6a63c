#include "platform/save/FilePreferenceStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

#include "platform/save/FileOps.h"

namespace wb {
namespace {

// About ten seconds of frames: a disk that comes back is used again soon enough.
constexpr int kLongestWait = 600;

}  // namespace

// Both writers get the same path, because a store in slots still falls back to the single file and
// its backup.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, WarningSink warn,
                                         StoreAccess access, StoreLayout layout)
    : file_(file), slots_(file), warn_(std::move(warn)), access_(access), layout_(layout) {}

std::vector<std::filesystem::path> FilePreferenceStore::storeFiles() const {
    std::vector<std::filesystem::path> files = {file(), backupFile()};
    if (layout_ == StoreLayout::TwoSlots)
        files.insert(files.begin(), slots_.slots().begin(), slots_.slots().end());
    return files;
}

void FilePreferenceStore::SetCommitStepHook(const CommitSteps::Hook& hook) {
    file_.SetStepHook(hook);
    slots_.SetStepHook(hook);
}

template <typename T>
const T* FilePreferenceStore::Get(std::string_view key) const {
    const PreferenceValue* value = values_.Find(key);
    // Gives null both for an absent key and for a value of another type, so GetInt on a key
    // holding a float returns the caller's default.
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
    // Only a change that the map reports marks the store pending; otherwise the next commit has
    // nothing to write.
    if (values_.Set(key, std::move(value))) pending_ = true;
}

void FilePreferenceStore::DeleteAll() {
    if (values_.Clear()) pending_ = true;
}

bool FilePreferenceStore::Commit() {
    if (!pending_ && !flushOwed_) return true;
    // The wait is counted in calls, not in time. While it lasts, false tells the caller that
    // something is still unsaved.
    if (framesToWait_ > 0) {
        --framesToWait_;
        return false;
    }
    return CommitNow();
}

// Tries at once, without looking at the wait that Commit observes. True means that nothing is left
// to write or flush.
bool FilePreferenceStore::CommitNow() {
    if (!pending_ && !flushOwed_) return true;
    // The reason was given once, when the store opened.
    if (access_ != StoreAccess::Owner) return false;
    // Set when a damaged file could not be moved aside: saving now could overwrite it.
    if (!holdReason_.empty()) return ReportCommitFailure(holdReason_);
    // A write ends with its own folder flush, so it settles an owed one as well.
    if (pending_) return WriteValues();
    std::string error;
    if (!FlushFolder(error)) {
        return ReportCommitFailure(file().string() + ": saved, but " + error);
    }
    flushOwed_ = false;
    failuresInARow_ = 0;
    lastCommitError_.clear();
    return true;
}

bool FilePreferenceStore::FlushFolder(std::string& error) {
    return layout_ == StoreLayout::TwoSlots ? slots_.FlushFolder(error) : file_.FlushFolder(error);
}

bool FilePreferenceStore::WriteValues() {
    std::string error;
    const int newest = NewestSlot();
    // One above the newest save, or 1 when neither slot holds one. With slots at 7 and 8, the next
    // save is number 9 and replaces 7.
    const uint64_t sequence = newest < 0 ? 1 : *slotSequences_[newest] + 1;
    std::optional<std::string> bytes = Encode(values_, sequence, error);
    // Encoding comes before any file is touched, so a failure here leaves the disk as it was.
    if (!bytes) return ReportCommitFailure(file().string() + ": cannot save: " + error);
    if (bytes->size() > kMaxStoreBytes) {
        // The reader would refuse it and move it aside: better keep the last good save.
        return ReportCommitFailure(file().string() + ": cannot save: the store would take " +
                                   std::to_string(bytes->size()) + " bytes, more than the " +
                                   std::to_string(kMaxStoreBytes) +
                                   " a store may hold; the last save is kept");
    }
    CommitSteps::Outcome outcome = CommitSteps::Outcome::Failed;
    if (layout_ == StoreLayout::TwoSlots) {
        const int target = SlotToWrite();
        outcome = slots_.Write(target, *bytes, error);
        // A failed write may have spoiled the slot: it is written again at the next try,
        // and the newest save stays untouched beside it.
        slotSequences_[target] =
            outcome == CommitSteps::Outcome::Failed ? std::nullopt : std::optional(sequence);
    } else {
        outcome = file_.Replace(*bytes, error);
    }
    switch (outcome) {
        case CommitSteps::Outcome::Written:
            pending_ = false;
            flushOwed_ = false;
            failuresInARow_ = 0;
            lastCommitError_.clear();
            // Done only after a full flush; after NotFlushed the older files stay as a fallback.
            RemoveFilesFromBeforeSlots();
            return true;
        case CommitSteps::Outcome::NotFlushed:
            // The values are in place; only the flush is tried again.
            pending_ = false;
            flushOwed_ = true;
            // pending_ is already false here, which makes the message say that only the flush is
            // retried.
            return ReportCommitFailure(file().string() + ": saved, but " + error);
        case CommitSteps::Outcome::Failed:
            break;
    }
    return ReportCommitFailure(file().string() + ": cannot save: " + error);
}

// Returns -1 when neither slot holds a usable save. An empty number means that the slot is
// missing, damaged or spoiled by a failed write.
int FilePreferenceStore::NewestSlot() const {
    if (!slotSequences_[0] && !slotSequences_[1]) return -1;
    if (!slotSequences_[1]) return 0;
    if (!slotSequences_[0]) return 1;
    return IsNewer(*slotSequences_[1], *slotSequences_[0]) ? 1 : 0;
}

// Never the slot holding the newest save.
int FilePreferenceStore::SlotToWrite() const {
    const int newest = NewestSlot();
    // 1 - newest picks the other slot: 0 gives 1, and 1 gives 0.
    return newest < 0 ? 0 : 1 - newest;
}

// Once both slots hold saves that open and are newer than the files from before slots,
// those files are no longer a backup of anything.
void FilePreferenceStore::RemoveFilesFromBeforeSlots() {
    if (!filesFromBeforeSlots_ || access_ != StoreAccess::Owner) return;
    if (!slotSequences_[0] || !slotSequences_[1]) return;
    for (const auto& old : {file(), backupFile()}) {
        for (const auto& slot : slots_.slots()) {
            if (IsOlder(slot, old)) return;
        }
    }
    for (const auto& old : {file(), backupFile()}) ::unlink(old.c_str());
    filesFromBeforeSlots_ = false;
}

bool FilePreferenceStore::ReportCommitFailure(const std::string& error) {
    // A repeated error is reported once. A successful commit clears lastCommitError_, so the same
    // trouble is reported again if it returns.
    if (error != lastCommitError_) {
        Warn(error + (pending_ ? " (the changes are kept and saving is retried)"
                               : " (the flush is retried)"));
    }
    lastCommitError_ = error;
    // The cap keeps the shift below well within the range of an int.
    failuresInARow_ = std::min(failuresInARow_ + 1, 16);
    // The wait roughly doubles: 1, 3, 7 calls and so on up to 511 after nine failures; the tenth
    // would give 1023 and is cut to 600.
    framesToWait_ = std::min((1 << failuresInARow_) - 1, kLongestWait);
    // Always false, so that callers can return this result directly as their own.
    return false;
}

void FilePreferenceStore::Load() {
    if (access_ == StoreAccess::MemoryOnly) return;
    if (access_ == StoreAccess::Owner) {
        file_.RemoveLeftoverTemps();
        slots_.RemoveLeftoverTemps();
    }
    bool slotDamaged = false;
    if (layout_ == StoreLayout::TwoSlots) {
        filesFromBeforeSlots_ = NameTaken(file()) || NameTaken(backupFile());
        if (LoadSlots(slotDamaged)) {
            if (filesFromBeforeSlots_) LoadOldFileSavedAfterSlots();
            return;
        }
    }
    LoadOneFile(slotDamaged);
}

// A game from before slots knows only "<file>": one run since the slots were made
// saved its progress there, and that is the newest save.
void FilePreferenceStore::LoadOldFileSavedAfterSlots() {
    const int newest = NewestSlot();
    if (!IsOlder(slots_.slot(newest), file())) return;
    PreferenceMap fromSlot = values_;
    if (LoadFrom(file()) != LoadResult::Loaded) {
        values_ = std::move(fromSlot);
        return;
    }
    Warn(file().string() + ": saved after " + slots_.slot(newest).string() +
         " by a game from before save slots, so it is used");
    pending_ = access_ == StoreAccess::Owner;
}

// By the files' times: a file from before slots holds no save number.
bool FilePreferenceStore::IsOlder(const std::filesystem::path& file,
                                  const std::filesystem::path& than) {
    struct stat a {};
    struct stat b {};
    if (::lstat(file.c_str(), &a) != 0 || ::lstat(than.c_str(), &b) != 0) return false;
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec < b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

// The newest slot that opens; the other one is its backup.
bool FilePreferenceStore::LoadSlots(bool& damaged) {
    std::array<std::optional<DecodedStore>, 2> found;
    for (int index : {0, 1}) {
        if (ReadStoreFile(slots_.slot(index), true, found[index]) == LoadResult::Damaged) {
            damaged = true;
        }
        if (found[index]) slotSequences_[index] = found[index]->sequence;
    }
    if (AreOneFile(slots_.slot(0), slots_.slot(1))) {
        // One file under both names keeps one save, not two: the second name is damage.
        damaged = true;
        found[1].reset();
        slotSequences_[1].reset();
        const std::string why = "is the same file as " + slots_.slot(0).string();
        if (access_ == StoreAccess::Owner) {
            MoveAsideOrHold(slots_.slot(1), why);
        } else {
            Warn(slots_.slot(1).string() + ": " + why +
                 "; left as it is for the copy that owns the folder");
        }
    }
    const int newest = NewestSlot();
    if (newest < 0) return false;
    values_ = std::move(found[newest]->values);
    if (damaged) {
        Warn(file().string() + ": a save slot was damaged, so the save in " +
             slots_.slot(newest).string() + " is used");
    }
    RemoveFilesFromBeforeSlots();
    return true;
}

bool FilePreferenceStore::AreOneFile(const std::filesystem::path& a,
                                     const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Tries the main file and then its backup. When neither exists and no slot was damaged, the store
// starts empty without a warning, as on a first run.
void FilePreferenceStore::LoadOneFile(bool slotDamaged) {
    LoadResult main = LoadFrom(file());
    // A store in slots moves its values there at the first commit.
    if (main == LoadResult::Loaded) {
        if (slotDamaged) Warn(file().string() + ": no save slot opens, so this older file is used");
        // Marks the values pending although nothing changed, so that the owner's next commit moves
        // them into a slot.
        pending_ = layout_ == StoreLayout::TwoSlots && access_ == StoreAccess::Owner;
        return;
    }
    // An owner has normally moved a damaged main file aside by now. Its name is then free, so the
    // next Replace finds nothing to back up and leaves this good backup alone.
    LoadResult backup = LoadFrom(file_.backupFile());
    if (backup != LoadResult::Loaded) {
        if (main == LoadResult::Damaged || slotDamaged) {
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
    std::optional<DecodedStore> decoded;
    LoadResult result = ReadStoreFile(from, false, decoded);
    // Values are replaced only by a store that decoded, so a failed read leaves them as they were.
    if (decoded) values_ = std::move(decoded->values);
    return result;
}

// A slot (`numbered`) must say which save it holds; anything but a regular file in a
// slot's place, even a link, is not one the store wrote.
FilePreferenceStore::LoadResult FilePreferenceStore::ReadStoreFile(
    const std::filesystem::path& from, bool numbered, std::optional<DecodedStore>& decoded) {
    std::string bytes;
    std::string error;
    struct stat info {};
    ReadResult read = ReadResult::Failed;
    // ReadWholeFile follows links, so a link in a slot's place must be caught here. read stays
    // Failed, which leads to the damage handling below.
    if (numbered && ::lstat(from.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        error = "is a link, not a save slot";
    } else {
        read = ReadWholeFile(from, bytes, error);
    }
    if (read == ReadResult::Missing) return LoadResult::Missing;
    if (read == ReadResult::Read) {
        decoded = DecodeSafely(bytes, error);
        // Without a number the slot could not be ranked against the other one, so it counts as
        // damaged.
        if (decoded && numbered && !decoded->sequence) {
            decoded.reset();
            error = "holds no save number, so it cannot be a save slot";
        }
        if (decoded) return LoadResult::Loaded;
    }
    // Reached for failed reads as well as for contents that do not decode. Only the owner may move
    // the file; other copies just warn.
    if (access_ == StoreAccess::Owner) {
        MoveAsideOrHold(from, error);
    } else {
        Warn(from.string() + ": " + error + "; left as it is for the copy that owns the folder");
    }
    return LoadResult::Damaged;
}

// Nothing a store file holds may end the game: whatever the decoder throws is damage.
std::optional<DecodedStore> FilePreferenceStore::DecodeSafely(std::string_view bytes,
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
        ++filesMovedAside_;
        Warn(damaged.string() + ": " + why + "; moved it aside to " + movedTo->string());
        return true;
    }
    std::string reason = damaged.string() + ": " + why + "; it could not be moved aside (" + error +
                         "), so this store is not saved until it is";
    Warn(reason);
    HoldCommits(reason);
    return false;
}

// Looks only at names, so a damaged file or a dangling link counts as existing too.
bool FilePreferenceStore::AnyStoreFileExists() const {
    for (const auto& name : storeFiles()) {
        if (NameTaken(name)) return true;
    }
    return false;
}

void FilePreferenceStore::Warn(const std::string& text) const {
    // The sink is optional; without one, warnings are dropped.
    if (warn_) warn_(text);
}

}  // namespace wb
