#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace wb {

// The steps a store's commit may go through, with a test seam before each. A file
// replaced by a rename goes through all of them; a slot overwritten in place only
// writes and syncs, and flushes the folder only when it creates the slot.
class CommitSteps {
  public:
    enum class Step { Write, Sync, KeepBackup, Rename, SyncFolder };
    static constexpr std::array<Step, 5> kAll = {Step::Write, Step::Sync, Step::KeepBackup,
                                                 Step::Rename, Step::SyncFolder};
    // Run before each step: returning false makes that step fail as a disk error
    // would; throwing stands for the process dying there, leaving the files as they
    // are at that moment.
    using Hook = std::function<bool(Step)>;

    enum class Outcome {
        Written,
        // The new contents are in place, but the folder could not be flushed, so a new
        // name may not survive a power cut: flush the folder again later.
        NotFlushed,
        Failed,
    };

    static std::string_view Name(Step step);

    void SetHook(Hook hook) { hook_ = std::move(hook); }
    bool Allowed(Step step, const std::filesystem::path& file, std::string& error) const;
    // Without this a name just made (by a rename or a create) may not survive a power cut.
    bool FlushFolderOf(const std::filesystem::path& file, std::string& error) const;

  private:
    Hook hook_;
};

}  // namespace wb
