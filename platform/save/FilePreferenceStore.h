#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/AtomicFile.h"
#include "platform/save/PreferenceMap.h"
#include "platform/save/PreferenceStore.h"
#include "platform/save/WarningSink.h"

namespace wb {

// What a store may do with its files. Only the copy of the game that owns the save
// folder writes, repairs or cleans up; another copy reads what is there and leaves
// it as it is; without a folder a store lives in memory only.
enum class StoreAccess { Owner, ReadOnly, MemoryOnly };

// A store kept in one file: changes collect in memory and Commit writes them all at
// once through AtomicFile. Loading recovers from a damaged file by moving it aside
// and trying the backup. Subclasses decide only how the values become bytes.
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
    StoreAccess access() const { return access_; }

    const std::filesystem::path& file() const { return file_.file(); }
    const std::filesystem::path& backupFile() const { return file_.backupFile(); }
    void SetCommitStepHook(AtomicFile::StepHook hook) { file_.SetStepHook(std::move(hook)); }

  protected:
    FilePreferenceStore(std::filesystem::path file, WarningSink warn, StoreAccess access);

    // Reads the file, or its backup when the file is missing or damaged. Called by
    // the subclass's constructor once it is able to decode.
    void Load();
    // Moves a store file aside; false (and commits refused) when it could not be,
    // since a later commit would otherwise back up the damaged file over the good one.
    bool MoveAsideOrHold(const std::filesystem::path& damaged, const std::string& why);
    bool AnyStoreFileExists() const;
    void HoldCommits(std::string reason) { holdReason_ = std::move(reason); }
    void Warn(const std::string& text) const;

    virtual std::optional<std::string> Encode(const PreferenceMap& values,
                                              std::string& error) const = 0;
    virtual std::optional<PreferenceMap> Decode(std::string_view bytes,
                                                std::string& error) const = 0;

  private:
    enum class LoadResult { Loaded, Missing, Damaged };

    LoadResult LoadFrom(const std::filesystem::path& file);
    std::optional<PreferenceMap> DecodeSafely(std::string_view bytes, std::string& error) const;
    void Set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* Get(std::string_view key) const;
    bool WriteValues();
    bool ReportCommitFailure(const std::string& error);

    AtomicFile file_;
    WarningSink warn_;
    StoreAccess access_;
    PreferenceMap values_;
    bool pending_ = false;
    // The last commit is in place but its folder flush failed.
    bool flushOwed_ = false;
    std::string holdReason_;
    // A failing disk fails every try; one warning per distinct failure is enough.
    std::string lastCommitError_;
    int failuresInARow_ = 0;
    int framesToWait_ = 0;
};

}  // namespace wb
