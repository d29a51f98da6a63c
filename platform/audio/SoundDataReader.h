#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace wb {

// Reads and checks the text of data/sounds.json. Every fault is reported as
// "<file>: <json path>: what is wrong"; a sound with a fault is left out, the others are kept.
class SoundDataReader {
  public:
    struct Result {
        std::vector<SoundDefinition> sounds;
        std::vector<std::string> errors;
    };

    static Result Read(std::string_view text, const std::string& fileName);
};

}  // namespace wb
