#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/EngineSystem.h"
#include "platform/save/PreferenceStore.h"
#include "platform/save/SavedValueReader.h"

namespace wb {

class Engine;
class SavedGameStores;

// Trouble with saving that the player should see on screen, not only in the log.
enum class SaveNotice {
    NotSaving,   // no usable folder, or another copy owns it: progress is not kept
    Retrying,    // a save failed and is tried again
    MovedAside,  // a damaged save was moved aside and an older one used
};

// The game's two preference stores, in the engine's save folder: the tamper-resistant
// one for progress and the plain one for settings. What is written during a frame is
// saved together at the end of that frame (and when the engine shuts down). Without a
// usable folder, or when another copy of the game owns it, the game plays on without
// saving, and says so once.
class SavedGame final : public EngineSystem {
  public:
    explicit SavedGame(Engine& engine);
    ~SavedGame() override;

    PreferenceStore& secure();
    PreferenceStore& plain();
    // The window build's own settings, saved in the same folder the same way.
    PreferenceStore& window();

    // Checked reads of the tamper-resistant store: a value the game cannot use keeps
    // `value` (or takes the nearest sound one) with one warning naming the key.
    bool ReadFloat(std::string_view key, float& value, SavedRange range = {}) const;
    // A count of things carried: never below 0.
    bool ReadCount(std::string_view key, int32_t& count) const;

    // The next cause of save trouble not yet shown, each cause once a run; nothing
    // while all is well.
    std::optional<SaveNotice> TakeNotice();

    void EndOfFrame() override;

  private:
    std::unique_ptr<SavedGameStores> stores_;
    std::unique_ptr<SavedValueReader> progress_;
    std::array<bool, 3> noticeGiven_ = {false, false, false};
};

}  // namespace wb
