#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/save/CommitSteps.h"
#include "platform/save/FileHandle.h"

namespace wb {

// Replaces a file so that, whenever the process dies, the name holds either the
// old contents or the new ones in full; a copy of the previous good file stays as
// "<name>.bak".
// Each commit writes a temporary file of its own (never a name that exists, never
// through a link), so a planted link or another process's commit is never written to.
class AtomicFile {
  public:
    using Step = CommitSteps::Step;
    using Outcome = CommitSteps::Outcome;

    explicit AtomicFile(std::filesystem::path file);

    Outcome Replace(std::string_view bytes, std::string& error);
    bool FlushFolder(std::string& error) const { return steps_.FlushFolderOf(file_, error); }
    // Temporary files left by commits that never finished hold nothing we need.
    void RemoveLeftoverTemps() const;
    void SetStepHook(CommitSteps::Hook hook) { steps_.SetHook(std::move(hook)); }

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& backupFile() const { return backup_; }

  private:
    bool Allowed(Step step, std::string& error) const { return steps_.Allowed(step, file_, error); }
    bool WriteTemp(std::string_view bytes, std::filesystem::path& temp, std::string& error);
    bool WriteDurably(FileHandle handle, const std::filesystem::path& name, std::string_view bytes,
                      bool hooked, std::string& error) const;
    bool KeepBackup(std::string& error);
    bool CopyToBackup(std::string& error);
    bool RenameOver(const std::filesystem::path& temp, std::string& error);

    std::filesystem::path file_;
    std::filesystem::path backup_;
    CommitSteps steps_;
};

}  // namespace wb
