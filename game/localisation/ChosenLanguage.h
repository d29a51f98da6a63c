#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace wb {

// The language the player chose: the name the toolkit's language control keeps in the plain
// store, or "English" when nothing is stored.
std::string ChosenLanguage(Engine& engine);

// The text table's entry for `key` in the chosen language; `fallback` when the table has no
// such entry or no column for that language.
std::string ChosenText(Engine& engine, std::string_view key, std::string fallback);

}  // namespace wb
