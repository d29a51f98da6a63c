#pragma once

#include "app/CommandLine.h"

namespace wb {

// Runs a scene with the fixed tick and no window, then prints a short summary.
int RunHeadless(const CommandLine& line);

}  // namespace wb
