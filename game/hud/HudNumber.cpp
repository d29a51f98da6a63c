/*
 * Turns a number into display text by handing it to ShortestNumberText.
 */
#include "game/hud/HudNumber.h"

#include "platform/NumberText.h"

namespace wb {

std::string HudNumber(float value) {
    return ShortestNumberText(value);
}

}  // namespace wb
