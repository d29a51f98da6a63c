#pragma once

#include <memory>

#include "platform/EngineSystem.h"
#include "platform/save/PreferenceStore.h"

namespace wb {

class Engine;
class SavedGameStores;

// The game's two preference stores, in the engine's save folder: the tamper-resistant
// one for progress and the plain one for settings. What is written during a frame is
// saved together at the end of that frame (and when the engine shuts down).
class SavedGame final : public EngineSystem {
  public:
    explicit SavedGame(Engine& engine);
    ~SavedGame() override;

    PreferenceStore& secure();
    PreferenceStore& plain();

    void EndOfFrame() override;

  private:
    std::unique_ptr<SavedGameStores> stores_;
};

}  // namespace wb
