#pragma once

#include <string>

namespace wb {

// The shortest text that reads back as the same float, written plainly ("100", "0.1",
// "75.5") unless the exponent form is shorter ("1e+20"): what a player reads on the HUD
// and in a settings file. The same on every standard library, old or new.
std::string ShortestNumberText(float value);

}  // namespace wb
