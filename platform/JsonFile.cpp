#include "platform/JsonFile.h"

#include <fstream>
#include <sstream>

namespace wb {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        error = "cannot be opened";
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace wb
