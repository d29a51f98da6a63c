#pragma once

#include <functional>
#include <string>

namespace wb {

// Where the stores report what went wrong; the engine forwards it to its console.
// The stores never write to stderr themselves, so tests can read every warning.
using WarningSink = std::function<void(const std::string&)>;

}  // namespace wb
