#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wb {

// How well the bot plays: the expert with a machine's timing, or a novice held to what a
// person's hands and eyes manage.
struct BotProfile {
    std::string name = "expert";
    // From an opponent coming within reach to the first stroke, and a spread the seed
    // draws from on top of it each time.
    float reactionSeconds = 0.0f;
    float reactionJitterSeconds = 0.0f;
    // Keys, not a stick: the eight directions of four arrow keys.
    bool eightWayStick = false;
    // How far off the opponent the hero may face when he strikes, either side.
    float aimErrorDegrees = 0.0f;
    // A health potion is drunk below this part of full health.
    float drinkHealthBelow = 0.5f;
    // Lets go of the keys to strike, as a person does, rather than steering on while the
    // sword swings.
    bool standsToStrike = false;

    static BotProfile Expert() { return {}; }
    static BotProfile Novice() { return {"novice", 0.25f, 0.15f, true, 20.0f, 0.3f, true}; }
    // "expert" or "novice"; nothing for another name.
    static std::optional<BotProfile> Named(std::string_view name) {
        if (name == "expert") return Expert();
        if (name == "novice") return Novice();
        return std::nullopt;
    }
};

}  // namespace wb
