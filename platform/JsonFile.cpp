#include "platform/JsonFile.h"

#include <fstream>
#include <sstream>

namespace wb {

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace wb
