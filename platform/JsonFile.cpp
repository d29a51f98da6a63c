#include "platform/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace wb {
namespace {

// What the parser is inside of, so an error can name where it is.
class JsonPathTracker {
  public:
    struct Failure {
        std::string what;
    };

    bool Event(int, nlohmann::ordered_json::parse_event_t event, const Json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
                    throw Failure{"nested deeper than " + std::to_string(kMaxJsonDepth) +
                                  " levels"};
                }
                open_.push_back({event == Event::object_start, {}, {}, 0});
                break;
            case Event::key: {
                Container& object = open_.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second) throw Failure{"duplicate key"};
                break;
            }
            case Event::object_end:
            case Event::array_end:
                open_.pop_back();
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        return true;
    }

    std::string Path() const {
        std::string path;
        for (const Container& container : open_) {
            path += '/';
            if (!container.isObject) {
                path += std::to_string(container.index);
                continue;
            }
            for (char c : container.key) {
                if (c == '~') {
                    path += "~0";
                } else if (c == '/') {
                    path += "~1";
                } else {
                    path += c;
                }
            }
        }
        return path.empty() ? "/" : path;
    }

  private:
    struct Container {
        bool isObject;
        std::unordered_set<std::string> keys;
        std::string key;    // of the member being read
        std::size_t index;  // of the element being read
    };

    void ElementDone() {
        if (!open_.empty() && !open_.back().isObject) ++open_.back().index;
    }

    std::vector<Container> open_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    // The parser takes a NUL byte for the end of the text and would ignore what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const std::string_view before = text.substr(0, nul);
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t line =
            static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
        const std::size_t column =
            nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        error = "not valid JSON: a NUL byte at line " + std::to_string(line) + ", column " +
                std::to_string(column);
        return std::nullopt;
    }
    JsonPathTracker tracker;
    try {
        return Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return tracker.Event(depth, event, parsed);
        });
    } catch (const JsonPathTracker::Failure& failure) {
        error = tracker.Path() + ": " + failure.what;
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
    } catch (const Json::out_of_range&) {
        error = tracker.Path() + ": number beyond the range of a double";
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), error);
}

std::string EscapeControlCharacters(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            escaped += "\\u00";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<float> FloatFromJson(const Json& json) {
    if (!json.is_number()) return std::nullopt;
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace wb
