#pragma once

#include <string>

namespace wb {

// A number as the display prints it: the shortest text that reads back as the same
// float, so 150 prints "150" and 75.5 prints "75.5".
std::string HudNumber(float value);

}  // namespace wb
