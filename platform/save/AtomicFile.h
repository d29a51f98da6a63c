#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/save/FileHandle.h"

namespace wb {

// Replaces a file so that, whenever the process dies, the name holds either the
// old contents or the new ones in full; a copy of the previous good file stays as
// "<name>.bak".
// Each commit writes a temporary file of its own (never a name that exists, never
// through a link), so a planted link or another process's commit is never written to.
class AtomicFile {
  public:
    enum class Step { WriteTemp, SyncTemp, KeepBackup, Rename, SyncFolder };
    static constexpr std::array<Step, 5> kSteps = {
        Step::WriteTemp, Step::SyncTemp, Step::KeepBackup, Step::Rename, Step::SyncFolder};
    // Test seam, run before each step: returning false makes that step fail as a disk
    // error would; throwing stands for the process dying there, leaving the files as
    // they are at that moment.
    using StepHook = std::function<bool(Step)>;

    enum class Outcome {
        Replaced,
        // The new contents are in place, but the folder could not be flushed, so the
        // rename may not survive a power cut: FlushFolder again later.
        NotFlushed,
        Failed,
    };

    explicit AtomicFile(std::filesystem::path file);

    Outcome Replace(std::string_view bytes, std::string& error);
    bool FlushFolder(std::string& error);
    // Temporary files left by commits that never finished hold nothing we need.
    void RemoveLeftoverTemps() const;
    void SetStepHook(StepHook hook) { hook_ = std::move(hook); }

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& backupFile() const { return backup_; }

    static std::string_view StepName(Step step);

  private:
    bool Allowed(Step step, std::string& error) const;
    bool WriteTemp(std::string_view bytes, std::filesystem::path& temp, std::string& error);
    bool WriteDurably(FileHandle handle, const std::filesystem::path& name, std::string_view bytes,
                      bool hooked, std::string& error) const;
    bool KeepBackup(std::string& error);
    bool CopyToBackup(std::string& error);
    bool RenameOver(const std::filesystem::path& temp, std::string& error);

    std::filesystem::path file_;
    std::filesystem::path backup_;
    StepHook hook_;
};

}  // namespace wb
