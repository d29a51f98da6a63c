#include "frontend/window/WindowSettings.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/JsonFile.h"

namespace wb {
namespace {

constexpr int kSmallestSide = 320;
constexpr int kLargestSide = 16384;

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

bool ReadSide(const Json& json, const char* key, int& side, std::string& problem) {
    if (!json.contains(key)) return true;
    const Json& value = json[key];
    if (!value.is_number_integer() || value.get<int64_t>() < kSmallestSide ||
        value.get<int64_t>() > kLargestSide) {
        problem = std::string("/") + key + ": expected a whole number of pixels from " +
                  std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide);
        return false;
    }
    side = value.get<int>();
    return true;
}

}  // namespace

std::filesystem::path WindowSettings::DefaultFile(const std::filesystem::path& dataDir) {
    static constexpr const char* kFileName = "window.json";
    if (!dataDir.empty()) return dataDir / kFileName;
    if (auto config = FromEnvironment("XDG_CONFIG_HOME"); !config.empty())
        return config / "wakeblade" / kFileName;
    if (auto home = FromEnvironment("HOME"); !home.empty())
        return home / ".config" / "wakeblade" / kFileName;
    return {};
}

WindowSettings WindowSettings::Load(const std::filesystem::path& file, std::string& warning) {
    WindowSettings settings;
    std::error_code ignored;
    if (file.empty() || !std::filesystem::exists(file, ignored)) return settings;

    std::string error;
    const std::optional<Json> json = ReadJsonFile(file, error);
    std::string problem;
    if (!json) {
        problem = error;
    } else if (!json->is_object()) {
        problem = "expected an object like {\"fullscreen\": false}";
    } else if (json->contains("fullscreen") && !(*json)["fullscreen"].is_boolean()) {
        problem = "/fullscreen: expected true or false";
    } else {
        WindowSettings read;
        read.fullscreen = json->value("fullscreen", false);
        if (ReadSide(*json, "width", read.width, problem) &&
            ReadSide(*json, "height", read.height, problem)) {
            return read;
        }
    }
    warning = file.string() + ": " + problem + "; using the default window";
    return settings;
}

bool WindowSettings::Save(const std::filesystem::path& file, std::string& error) const {
    if (file.empty()) return true;
    const Json json = {{"fullscreen", fullscreen}, {"width", width}, {"height", height}};
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        out.flush();
        if (!out) {
            error = temp.string() + ": could not be written";
            return false;
        }
    }
    std::filesystem::rename(temp, file, failure);
    if (failure) {
        error = file.string() + ": could not be replaced (" + failure.message() + ")";
        std::filesystem::remove(temp, failure);
        return false;
    }
    return true;
}

}  // namespace wb
