#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wb {

// Data files keep their key order (component lists are ordered).
using Json = nlohmann::ordered_json;

// Deeper than any file a game needs; it keeps a hostile file from costing the loaders
// their stack.
constexpr int kMaxJsonDepth = 128;

// Parses JSON text strictly: a duplicate key in an object, nesting deeper than
// kMaxJsonDepth and a number beyond the range of a double are errors, as is bad
// syntax. On failure returns nothing and sets `error` to "/json/path: what is wrong"
// (syntax errors give the line and column instead of a path). Nothing but whitespace
// may follow the document; a NUL byte anywhere is an error too.
std::optional<Json> ParseJson(std::string_view text, std::string& error);

// Reads and parses a JSON file as ParseJson does; `error` also says when the file
// cannot be opened.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

// `text` with every control character written as \uXXXX, so a message quoting a
// file's bytes never sends raw control codes to a terminal.
std::string EscapeControlCharacters(std::string_view text);

// A JSON number as a float: nothing when it is not a number or lies beyond the float
// range (narrowing would make it infinite).
std::optional<float> FloatFromJson(const Json& json);

}  // namespace wb
