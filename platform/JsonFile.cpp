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

// Reads the document once as events, before any of it is built: what the parser is
// inside of (so an error can name where it is), keys twice in one object, nesting too
// deep and numbers beyond a double. A failure stops the reading at once. nlohmann's own
// parser with a callback rescans an array each time one of its objects ends, which makes
// a long list quadratic; these events cost the same for every element.
class JsonChecker {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(number_integer_t) { return Value(); }
    bool number_unsigned(number_unsigned_t) { return Value(); }
    bool number_float(number_float_t value, const string_t&) {
        if (!std::isfinite(value)) return Fail("number beyond the range of a double");
        return Value();
    }
    bool string(string_t&) { return Value(); }
    bool binary(binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(true); }
    bool key(string_t& key) {
        Container& object = open_.back();
        object.key = key;
        if (!object.keys.insert(key).second) return Fail("duplicate key");
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The lexer refuses a number beyond a double before handing it on.
        if (dynamic_cast<const Json::out_of_range*>(&e)) {
            return Fail("number beyond the range of a double");
        }
        syntaxError_ = e.what();
        return false;
    }

    // Why reading stopped: "/json/path: what", or the parser's own syntax message.
    std::string Problem() const {
        if (!syntaxError_.empty()) return "not valid JSON: " + syntaxError_;
        return failedAt_ + ": " + failure_;
    }

  private:
    struct Container {
        bool isObject;
        std::unordered_set<std::string> keys;
        std::string key;        // of the member being read
        std::size_t index = 0;  // of the element being read
    };

    bool Open(bool isObject) {
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        open_.push_back({isObject, {}, {}, 0});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return Value();
    }
    bool Value() {
        if (!open_.empty() && !open_.back().isObject) ++open_.back().index;
        return true;
    }

  public:
    // Where the reading is: "/objects/3/position/1".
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
    bool Fail(std::string what) {
        failedAt_ = Path();
        failure_ = std::move(what);
        return false;
    }

    std::vector<Container> open_;
    std::string failedAt_;
    std::string failure_;
    std::string syntaxError_;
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
    JsonChecker checker;
    try {
        if (!Json::sax_parse(text, &checker)) {
            error = checker.Problem();
            return std::nullopt;
        }
        return Json::parse(text);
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
    // An empty file leaves the text empty, which ParseJson then reports as a syntax error.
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
    // Compared as a double, before narrowing: 1e39 is a finite double but exceeds the float
    // maximum of about 3.4e38. Integers are accepted too, and a value too small for a float, such
    // as 1e-50, becomes 0.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace wb
