/*
 * Turns a map of typed values into versioned JSON text and back. ToText wraps each entry in an
 * object that names its type; FromText goes through ParseJson, MapFromJson and ValueFromJson, and
 * the first bad entry ends the load without a map. Error text is built from the inside out: the
 * value helpers say what was wrong and their callers put the path in front. Set does not check
 * what it is given, so ProblemWith has to be asked beforehand.
 */
#include "platform/save/PreferenceMap.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/JsonFile.h"
#include "platform/NumberText.h"

namespace wb {
namespace {

// Keeps "version" ahead of "values" in the file a player may open.
using OrderedJson = Json;

// TypeName writes these names into files and ValueFromJson matches them, so files already written
// stop loading if one is renamed.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kTextType = "text";

// 0.1f is stored as 0.1 rather than 0.10000000149011612, so the plain file stays
// readable; the shortest float text always reads back as the same float.
double ReadableDouble(float value) {
    std::string text = ShortestNumberText(value);
    char* end = nullptr;
    const double asDouble = std::strtod(text.c_str(), &end);
    // strtod follows the locale's decimal sign: where that is a comma it stops after the 0 of
    // "0.1", and the end check catches it. The fallback is exact but longer when printed.
    if (end == text.c_str() + text.size() && static_cast<float>(asDouble) == value) return asDouble;
    return static_cast<double>(value);
}

// dump() is strict by default and throws type_error on a malformed sequence, so serialising a copy
// is the whole check.
bool IsUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// What a wrong value was, for a warning: a hostile file's value may be huge or nested
// thousands deep, and printing it whole would cost more than the message is worth.
std::string Brief(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    // Replacing bad bytes keeps a warning about a damaged value from throwing itself.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kLongest = 40;
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

OrderedJson ToJson(const PreferenceValue& value) {
    OrderedJson entry;
    entry["type"] = PreferenceMap::TypeName(value);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        entry["value"] = *number;
    } else if (const auto* real = std::get_if<float>(&value)) {
        entry["value"] = ReadableDouble(*real);
    } else {
        entry["value"] = std::get<std::string>(value);
    }
    return entry;
}

std::optional<PreferenceValue> IntValueFromJson(const Json& value, std::string& error) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // Unsigned numbers are compared as uint64_t first: 18446744073709551615 read as int64_t would
    // be -1 and pass the range check. A number with a fraction part, even 5.0, is neither kind and
    // is refused.
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                    : value.is_number_integer() && value.get<int64_t>() >= kMin &&
                          value.get<int64_t>() <= kMax;
    if (!fits) {
        error = "expected a whole number from " + std::to_string(kMin) + " to " +
                std::to_string(kMax) + ", found " + Brief(value);
        return std::nullopt;
    }
    return PreferenceValue(static_cast<int32_t>(value.get<int64_t>()));
}

// Whole numbers are accepted too, so a hand-typed 1 loads as 1.0. 1e39 is refused, as the largest
// float is about 3.4e38.
std::optional<PreferenceValue> FloatValueFromJson(const Json& value, std::string& error) {
    // A double beyond the float range would make the conversion undefined.
    if (!value.is_number() ||
        std::abs(value.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
        error = "expected a number within the float range, found " + Brief(value);
        return std::nullopt;
    }
    return PreferenceValue(static_cast<float>(value.get<double>()));
}

// Each error starts with ":" or a member name such as ".type", because MapFromJson puts "values."
// and the key directly in front of it.
std::optional<PreferenceValue> ValueFromJson(const Json& entry, std::string& error) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
        error = ": expected an object with \"type\" and \"value\"";
        return std::nullopt;
    }
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    // A type that is not text gets a name matching none of the three, so it ends in the refusal
    // below instead of throwing from get.
    std::string typeName = type.is_string() ? type.get<std::string>() : std::string();
    std::string valueError;
    std::optional<PreferenceValue> result;
    if (typeName == kIntType) {
        result = IntValueFromJson(value, valueError);
    } else if (typeName == kFloatType) {
        result = FloatValueFromJson(value, valueError);
    } else if (typeName == kTextType) {
        if (value.is_string()) {
            result = value.get<std::string>();
        } else {
            valueError = "expected text, found " + Brief(value);
        }
    } else {
        error = ".type: expected \"int\", \"float\" or \"text\", found " + Brief(type);
        return std::nullopt;
    }
    if (!result) error = ".value: " + valueError;
    return result;
}

std::optional<PreferenceMap> MapFromJson(const Json& document, std::string& error) {
    if (!document.is_object()) {
        error = "expected an object with \"version\" and \"values\"";
        return std::nullopt;
    }
    auto version = document.find("version");
    // The missing case is tested first, since the end iterator must not be dereferenced. A version
    // written as the text "1" does not equal the number and is refused.
    if (version == document.end() || *version != PreferenceMap::kTextVersion) {
        error = "version: expected " + std::to_string(PreferenceMap::kTextVersion) + ", found " +
                (version == document.end() ? std::string("nothing") : Brief(*version));
        return std::nullopt;
    }
    auto values = document.find("values");
    if (values == document.end() || !values->is_object()) {
        error = "values: expected an object";
        return std::nullopt;
    }
    PreferenceMap map;
    for (const auto& [key, entry] : values->items()) {
        std::string entryError;
        auto value = ValueFromJson(entry, entryError);
        if (!value) {
            // One bad entry refuses the whole document, so a caller never gets half the values. A
            // key Volume of type float holding true reads: values.Volume.value: expected a number
            // within the float range, found true.
            error = "values." + key + entryError;
            return std::nullopt;
        }
        map.Set(key, std::move(*value));
    }
    return map;
}

}  // namespace

// The pointer leads into the map: a later Set of the same key changes what it points to, and Clear
// leaves it dangling.
const PreferenceValue* PreferenceMap::Find(std::string_view key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

bool PreferenceMap::Set(std::string_view key, PreferenceValue value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        return true;
    }
    // Variants of different types are never equal, so replacing the int 1 with the float 1.0
    // counts as a change. A NaN differs even from itself and would count every time.
    if (found->second == value) return false;
    found->second = std::move(value);
    return true;
}

bool PreferenceMap::Clear() {
    bool hadValues = !entries_.empty();
    entries_.clear();
    return hadValues;
}

std::string PreferenceMap::ProblemWith(std::string_view key, const PreferenceValue& value) {
    if (!IsUtf8(key)) return "the key is not valid UTF-8 text";
    // JSON has no NaN or infinity: the library writes null for them, which FloatValueFromJson
    // refuses, and the whole file with it.
    if (const auto* real = std::get_if<float>(&value); real && !std::isfinite(*real)) {
        return "the value " + ShortestNumberText(*real) + " is not a finite number";
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !IsUtf8(*text)) {
        return "the value is not valid UTF-8 text";
    }
    return {};
}

std::string_view PreferenceMap::TypeName(const PreferenceValue& value) {
    if (std::holds_alternative<int32_t>(value)) return kIntType;
    if (std::holds_alternative<float>(value)) return kFloatType;
    return kTextType;
}

std::string PreferenceMap::Describe(const PreferenceValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) return ShortestNumberText(*real);
    // Dumping as JSON turns a line break into \n, so the description stays on one line.
    return Json(std::get<std::string>(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PreferenceMap::ToText(bool readable) const {
    // Starting as an object makes an empty map write {} here; a default value would be written as
    // null, which MapFromJson refuses.
    OrderedJson values = OrderedJson::object();
    for (const auto& [key, value] : entries_) values[key] = ToJson(value);
    OrderedJson document = {{"version", kTextVersion}, {"values", std::move(values)}};
    // Values are checked when set, so nothing here can be invalid UTF-8; replacing
    // keeps a write from throwing even so.
    return document.dump(readable ? 2 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<PreferenceMap> PreferenceMap::FromText(std::string_view text, std::string& error) {
    // Strict and depth-limited: a duplicate key, a number beyond a double or nesting
    // thousands deep is damage like any other, never a crash.
    std::optional<Json> document = ParseJson(text, error);
    if (!document) return std::nullopt;
    return MapFromJson(*document, error);
}

}  // namespace wb
