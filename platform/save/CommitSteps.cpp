/*
 * Names the commit steps and asks the optional hook before a step may run. FlushFolderOf passes
 * through that same check before it touches the disk.
 */
#include "platform/save/CommitSteps.h"

#include "platform/save/FileOps.h"

namespace wb {

std::string_view CommitSteps::Name(Step step) {
    switch (step) {
        case Step::Write:
            return "write";
        case Step::Sync:
            return "sync";
        case Step::KeepBackup:
            return "keep-backup";
        case Step::Rename:
            return "rename";
        case Step::SyncFolder:
            return "sync-folder";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

bool CommitSteps::Allowed(Step step, const std::filesystem::path& file, std::string& error) const {
    // With no hook set, every step is allowed.
    if (!hook_ || hook_(step)) return true;
    error = file.string() + ": " + std::string(Name(step)) + " failed (injected)";
    return false;
}

bool CommitSteps::FlushFolderOf(const std::filesystem::path& file, std::string& error) const {
    if (!Allowed(Step::SyncFolder, file, error)) return false;
    std::string syncError;
    // FolderOf turns a bare file name into ".", so the flush has a folder to open.
    if (SyncFolder(FolderOf(file), syncError)) return true;
    error = "cannot flush the folder " + FolderOf(file).string() + ": " + syncError;
    return false;
}

}  // namespace wb
