#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace wb {

// Data files keep their key order (component lists are ordered).
using Json = nlohmann::ordered_json;

// The whole file, as it is on disk; nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Reads and parses a JSON file; on failure returns nothing and sets `error` to
// "what is wrong" (with line and column for syntax errors).
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace wb
