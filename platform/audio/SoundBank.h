#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundDefinition.h"

namespace wb {

// The game's sounds, as data/sounds.json defines them. Definitions are checked when the
// bank loads; each clip is synthesised the first time it is asked for and then kept.
// Used from the frame thread only; the clips it hands out may go to the device thread.
class SoundBank {
  public:
    // Replaces what the bank holds. Returns the faults found ("<displayName>: /path: what");
    // sounds with a fault are left out.
    std::vector<std::string> LoadFile(const std::filesystem::path& file,
                                      const std::string& displayName);
    std::vector<std::string> LoadText(std::string_view json, const std::string& displayName);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // In file order.
    std::vector<std::string> names() const;
    const SoundDefinition* Definition(std::string_view name) const;
    // Null for a sound the bank does not hold.
    std::shared_ptr<const SoundClip> Clip(std::string_view name);

  private:
    struct Entry {
        SoundDefinition definition;
        std::shared_ptr<const SoundClip> clip;
    };

    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries_;
};

}  // namespace wb
