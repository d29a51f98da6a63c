#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/AtomicFile.h"
#include "platform/save/PreferenceMap.h"
#include "platform/save/PreferenceStore.h"
#include "platform/save/SlotPair.h"
#include "platform/save/WarningSink.h"

namespace wb {

// What a store may do with its files. Only the copy of the game that owns the save
// folder writes, repairs or cleans up; another copy reads what is there and leaves
// it as it is; without a folder a store lives in memory only.
enum class StoreAccess { Owner, ReadOnly, MemoryOnly };

// How a store keeps its saves on disk. One file replaced whole by a rename, with a
// copy of the previous one as "<file>.bak", stays a single file a player can read
// and edit. Two slots (SlotPair) overwritten in turn cost one data flush a commit
// instead of a file flush, a backup and a folder flush; their contents must carry
// the save's sequence number, so the newest slot is known. A store in slots still
// reads "<file>" and its backup (the files of a game from before slots) when no slot
// opens or "<file>" was saved after the newest slot, and removes them once both slots
// hold newer saves.
enum class StoreLayout { OneFile, TwoSlots };

// What a store file's bytes hold: the values, and the save's sequence number when the
// format has one.
struct DecodedStore {
    PreferenceMap values;
    std::optional<uint64_t> sequence;
};

// A store kept in files: changes collect in memory and Commit writes them all at once,
// in the store's layout. Loading recovers from a damaged file by moving it aside and
// trying the backup. Subclasses decide only how the values become bytes.
class FilePreferenceStore : public PreferenceStore {
  public:
    bool HasKey(std::string_view key) const final;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const final;
    float GetFloat(std::string_view key, float defaultValue) const final;
    std::string GetString(std::string_view key, std::string defaultValue) const final;
    const PreferenceValue* Find(std::string_view key) const final { return values_.Find(key); }

    void SetInt(std::string_view key, int32_t value) final;
    void SetFloat(std::string_view key, float value) final;
    void SetString(std::string_view key, std::string value) final;
    void DeleteAll() final;

    // Once a commit has failed, later frames' commits wait a growing number of frames
    // before they try again, so a failing disk is not rewritten every frame.
    bool Commit() final;
    // Tries at once, whatever the wait (the last commit before the game ends).
    bool CommitNow();
    bool HasPendingChanges() const { return pending_; }
    // The last commit failed and is tried again later.
    bool RetryingCommit() const { return failuresInARow_ > 0; }
    // How many damaged files loading has moved aside.
    int filesMovedAside() const { return filesMovedAside_; }
    StoreAccess access() const { return access_; }

    const std::filesystem::path& file() const { return file_.file(); }
    const std::filesystem::path& backupFile() const { return file_.backupFile(); }
    StoreLayout layout() const { return layout_; }
    // Every name the store's saves may lie under.
    std::vector<std::filesystem::path> storeFiles() const;
    void SetCommitStepHook(const CommitSteps::Hook& hook);

    // Whether save `a` comes after save `b`, counting on past the largest number back
    // to 0: two slots' numbers are never more than a few apart.
    static bool IsNewer(uint64_t a, uint64_t b) { return static_cast<int64_t>(a - b) > 0; }
    // Whether `file` was last written before `than`, by the files' times (a file from
    // before slots holds no save number). False when either is missing.
    static bool IsOlder(const std::filesystem::path& file, const std::filesystem::path& than);
    // Whether the two slots are one file under two names (a hard link).
    static bool AreOneFile(const std::filesystem::path& a, const std::filesystem::path& b);

  protected:
    FilePreferenceStore(std::filesystem::path file, WarningSink warn, StoreAccess access,
                        StoreLayout layout);

    // Reads the file, or its backup when the file is missing or damaged. Called by
    // the subclass's constructor once it is able to decode.
    void Load();
    // Moves a store file aside; false (and commits refused) when it could not be,
    // since a later commit would otherwise back up the damaged file over the good one.
    bool MoveAsideOrHold(const std::filesystem::path& damaged, const std::string& why);
    bool AnyStoreFileExists() const;
    void HoldCommits(std::string reason) { holdReason_ = std::move(reason); }
    void Warn(const std::string& text) const;

    // `sequence` numbers the save, for a format that keeps it.
    virtual std::optional<std::string> Encode(const PreferenceMap& values, uint64_t sequence,
                                              std::string& error) const = 0;
    virtual std::optional<DecodedStore> Decode(std::string_view bytes,
                                               std::string& error) const = 0;

  private:
    enum class LoadResult { Loaded, Missing, Damaged };

    bool LoadSlots(bool& damaged);
    void LoadOldFileSavedAfterSlots();

    void LoadOneFile(bool slotDamaged);
    LoadResult LoadFrom(const std::filesystem::path& file);
    LoadResult ReadStoreFile(const std::filesystem::path& from, bool numbered,
                             std::optional<DecodedStore>& decoded);
    std::optional<DecodedStore> DecodeSafely(std::string_view bytes, std::string& error) const;
    int NewestSlot() const;
    int SlotToWrite() const;
    void RemoveFilesFromBeforeSlots();
    bool FlushFolder(std::string& error);
    void Set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* Get(std::string_view key) const;
    bool WriteValues();
    bool ReportCommitFailure(const std::string& error);

    AtomicFile file_;
    SlotPair slots_;
    WarningSink warn_;
    StoreAccess access_;
    StoreLayout layout_;
    // The sequence number of the save each slot holds, when it holds one that opens.
    std::array<std::optional<uint64_t>, 2> slotSequences_;
    // "<file>" or its backup was there beside the slots when the store opened.
    bool filesFromBeforeSlots_ = false;
    PreferenceMap values_;
    bool pending_ = false;
    // The last commit is in place but its folder flush failed.
    bool flushOwed_ = false;
    std::string holdReason_;
    // A failing disk fails every try; one warning per distinct failure is enough.
    std::string lastCommitError_;
    int failuresInARow_ = 0;
    int filesMovedAside_ = 0;
    int framesToWait_ = 0;
};

}  // namespace wb
