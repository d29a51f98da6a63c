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
// Contents are padded with zero bytes to whole blocks, so a save that grows by a few
// bytes keeps the file's size and its flush touches no file-system metadata. The
// contents must say where they end.
class SlotPair {
  public:
    using Step = CommitSteps::Step;
    using Outcome = CommitSteps::Outcome;
    static constexpr std::size_t kBlock = 4096;

    explicit SlotPair(const std::filesystem::path& file);

    // Writes `bytes` over slot `index` (0 or 1) and flushes them. The first write of each
    // slot also flushes the folder: a slot found on disk may have been made by a run
    // that died before flushing its name. Never writes through a link or into anything
    // but a regular file.
    Outcome Write(int index, std::string_view bytes, std::string& error);
    bool FlushFolder(std::string& error);
    void SetStepHook(CommitSteps::Hook hook) { steps_.SetHook(std::move(hook)); }

    const std::filesystem::path& slot(int index) const { return slots_.at(index); }
    const std::array<std::filesystem::path, 2>& slots() const { return slots_; }

  private:
    FileHandle OpenForWrite(const std::filesystem::path& slot, bool& created,
                            std::string& error) const;

    std::array<std::filesystem::path, 2> slots_;
    // Whether the folder has been flushed since each slot's name was made or found.
    std::array<bool, 2> namesFlushed_ = {false, false};
    CommitSteps steps_;
};

}  // namespace wb
