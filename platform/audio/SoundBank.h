#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BackgroundWork.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundDefinition.h"

namespace wb {

// The game's sounds, as data/sounds.json and data/music.json define them. Definitions are
// checked when the bank loads; each clip is synthesised the first time it is asked for.
// Short clips are then kept; long ones (music) only while someone holds them, so a level's
// music does not stay in memory for the rest of the game. A silent bank makes no samples.
// Used from the frame thread only; the clips it hands out may go to the device thread.
class SoundBank {
  public:
    // Replaces what the bank holds. Returns the faults found ("<displayName>: /path: what");
    // sounds with a fault are left out.
    std::vector<std::string> LoadFile(const std::filesystem::path& file,
                                      const std::string& displayName);
    std::vector<std::string> LoadText(std::string_view json, const std::string& displayName);
    // Adds the sounds of one more file; a name already held is a fault.
    std::vector<std::string> AddFile(const std::filesystem::path& file,
                                     const std::string& displayName);
    std::vector<std::string> AddText(std::string_view json, const std::string& displayName);

    // Silent: clips keep their length and get no samples. Changing it forgets the clips made.
    void SetSilent(bool silent);
    bool silent() const { return silent_; }

    // Aside: a long clip is made as background work, so a level's music does not stall
    // the frame that starts it. Until it is made, Clip hands out a stand-in of its length
    // without samples; TakeMade gives each finished clip with the stand-in it replaces.
    // Null: every clip is made when asked for.
    void SetMakeLongClipsAside(BackgroundWork* work) { aside_ = work; }
    struct Made {
        std::shared_ptr<const SoundClip> standIn;
        std::shared_ptr<const SoundClip> clip;
    };
    // The clips finished since the last call; with `wait`, all that are being made.
    std::vector<Made> TakeMade(bool wait = false);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // In file order.
    std::vector<std::string> names() const;
    const SoundDefinition* Definition(std::string_view name) const;
    // Null for a sound the bank does not hold. `variant` picks a take of a sound made in
    // several (see SoundDefinition::variants); past the last it wraps round.
    std::shared_ptr<const SoundClip> Clip(std::string_view name, int variant = 0);

  private:
    // Clips up to this long are kept once made.
    static constexpr double kKeptSeconds = 4.0;

    struct Entry {
        SoundDefinition definition;
        std::vector<std::shared_ptr<const SoundClip>> kept;  // per variant
        std::weak_ptr<const SoundClip> held;
        std::shared_ptr<const SoundClip> standIn;  // while `making`
        std::future<std::shared_ptr<const SoundClip>> making;
    };

    const Entry* Find(std::string_view name) const;
    static std::shared_ptr<const SoundClip> Make(const SoundDefinition& definition, bool silent,
                                                 int variant = 0);

    std::vector<Entry> entries_;
    bool silent_ = false;
    BackgroundWork* aside_ = nullptr;
};

}  // namespace wb
