#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

// Replaces a file so that, whenever the process dies, the name holds either the
// old contents or the new ones in full; the previous good file stays as "<name>.bak".
class AtomicFile {
  public:
    enum class Step { WriteTemp, SyncTemp, KeepBackup, Rename, SyncFolder };
    // Test seam, run before each step: returning false makes that step fail as a disk
    // error would; throwing stands for the process dying there, leaving the files as
    // they are at that moment.
    using StepHook = std::function<bool(Step)>;

    explicit AtomicFile(std::filesystem::path file);

    bool Replace(std::string_view bytes, std::string& error);
    // A temporary file left by a commit that never finished holds nothing we need.
    void RemoveLeftoverTemp() const;
    void SetStepHook(StepHook hook) { hook_ = std::move(hook); }

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& backupFile() const { return backup_; }
    const std::filesystem::path& tempFile() const { return temp_; }

    static std::string_view StepName(Step step);

  private:
    bool Allowed(Step step, std::string& error) const;
    bool WriteTemp(std::string_view bytes, std::string& error);
    bool WriteDurably(const std::filesystem::path& file, std::string_view bytes,
                      std::optional<Step> beforeSync, std::string& error) const;
    bool KeepBackup(std::string& error);
    bool CopyToBackup(std::string& error);
    bool RenameOver(std::string& error);
    bool FlushFolder(std::string& error);

    std::filesystem::path file_;
    std::filesystem::path backup_;
    std::filesystem::path temp_;
    StepHook hook_;
};

}  // namespace wb
