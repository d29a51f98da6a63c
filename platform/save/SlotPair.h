#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/save/CommitSteps.h"
#include "platform/save/FileHandle.h"

namespace wb {

// Two files, "<name>.a" and "<name>.b", that a store's saves alternate between, each
// overwritten in place. The store writes the slot that does not hold its newest save,
// so a write torn by a crash or a power cut only ever spoils the older slot, and the
// newest save stays whole beside it (the other slot is the backup). Once both slots
// exist a commit is one write and one data flush: no new name is made, so the folder
// needs no flush.
// A slot that cannot be overwritten in place (made read-only) or that shares its data
// with another name (a hard link, perhaps to the other slot) is replaced instead: the
// save goes to a new file that is then renamed over the slot.
// Contents are padded with zero bytes to whole blocks, so a save that grows by a few
// bytes keeps the file's size and its flush touches no file-system metadata. The
// contents must say where they end.
class SlotPair {
  public:
    using Step = CommitSteps::Step;
    using Outcome = CommitSteps::Outcome;
    static constexpr std::size_t kBlock = 4096;

    explicit SlotPair(const std::filesystem::path& file);

    // Writes `bytes` over slot `index` (0 or 1) and flushes them. Before the first
    // overwrite of a slot found on disk the folder is flushed: that slot, or the other
    // one, may have been made by a run that died before flushing its name, and the other
    // must survive a power cut during this write. Never writes through a link or into
    // anything but a regular file.
    Outcome Write(int index, std::string_view bytes, std::string& error);
    bool FlushFolder(std::string& error);
    // Temporary files left by replacements that never finished.
    void RemoveLeftoverTemps() const;
    void SetStepHook(CommitSteps::Hook hook) { steps_.SetHook(std::move(hook)); }

    const std::filesystem::path& slot(int index) const { return slots_.at(index); }
    const std::array<std::filesystem::path, 2>& slots() const { return slots_; }

  private:
    enum class Opened { InPlace, Created, Replace, Failed };
    Opened OpenForWrite(const std::filesystem::path& slot, FileHandle& handle,
                        std::string& error) const;
    Outcome WriteInPlace(int index, FileHandle handle, bool created, std::string_view padded,
                         std::string& error);
    Outcome Replace(int index, std::string_view padded, std::string& error);

    std::array<std::filesystem::path, 2> slots_;
    // Whether the folder has been flushed since each slot's name was made or found.
    std::array<bool, 2> namesFlushed_ = {false, false};
    CommitSteps steps_;
};

}  // namespace wb
