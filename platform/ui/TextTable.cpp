/*
 * Reads keyed texts from JSON and collects what is wrong with them as messages. Loading parses
 * first and then hands the result to Load, which needs the language list complete before it can
 * check a text. Adding loads into a separate table, so the same checks run, and merges what came
 * through. A lookup goes from the key through index_ to a position in entries_, then to the
 * language's column, so entries_ and index_ must change together.
 */
#include "platform/ui/TextTable.h"

#include <algorithm>

#include "platform/JsonFile.h"

namespace wb {
namespace {

// Plain ASCII ranges, so the locale plays no part and a letter such as ü is refused. The empty key
// needs its own test because all_of is true for it.
bool IsPlainKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// An empty string counts as blank too, since all_of is true when there is nothing to test.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

std::vector<std::string> TextTable::LoadFile(const std::filesystem::path& file,
                                             const std::string& displayName) {
    std::string error;
    std::optional<Json> json = ReadJsonFile(file, error);
    // A failed read still empties the table, so texts from an earlier load do not linger.
    if (!json) {
        *this = TextTable();
        return {displayName + ": " + error};
    }
    return Load(*json, displayName);
}

std::vector<std::string> TextTable::LoadText(std::string_view jsonText,
                                             const std::string& displayName) {
    std::string error;
    std::optional<Json> json = ParseJson(jsonText, error);
    if (!json) {
        *this = TextTable();
        return {displayName + ": " + error};
    }
    return Load(*json, displayName);
}

std::vector<std::string> TextTable::AddFile(const std::filesystem::path& file,
                                            const std::string& displayName) {
    // LoadFile wipes the table it is called on, so the new file gets one of its own.
    TextTable more;
    std::vector<std::string> errors = more.LoadFile(file, displayName);
    return Add(std::move(more), std::move(errors), displayName);
}

std::vector<std::string> TextTable::AddText(std::string_view jsonText,
                                            const std::string& displayName) {
    TextTable more;
    std::vector<std::string> errors = more.LoadText(jsonText, displayName);
    return Add(std::move(more), std::move(errors), displayName);
}

std::vector<std::string> TextTable::Add(TextTable more, std::vector<std::string> errors,
                                        const std::string& displayName) {
    // An empty list means the load stopped before it kept an entry, and errors already says why.
    if (more.languages_.empty()) return errors;
    // The order counts as well as the names: a text is found by its column number, so a swapped
    // list would show the wrong language. A table that has no languages yet refuses every addition
    // here.
    if (more.languages_ != languages_) {
        errors.push_back(displayName +
                         ": /languages: expected the same languages, in the same order, as the "
                         "table it adds to");
        return errors;
    }
    for (Entry& entry : more.entries_) {
        // Only the clashing entry is skipped; the rest of the file is still added.
        if (Has(entry.key)) {
            errors.push_back(displayName + ": /texts/" + entry.key +
                             ": the key is already in the table");
            continue;
        }
        // The size before the push is the position the entry is about to take. The key is also
        // read here before the entry is moved from.
        index_.emplace(entry.key, entries_.size());
        entries_.push_back(std::move(entry));
    }
    return errors;
}

// Faults in the language list end the load with an empty table, while a fault in one text costs
// only that entry.
std::vector<std::string> TextTable::Load(const Json& json, const std::string& displayName) {
    *this = TextTable();
    std::vector<std::string> errors;
    auto fault = [&](const std::string& path, const std::string& what) {
        errors.push_back(displayName + ": " + path + ": " + what);
    };
    if (!json.is_object()) {
        fault("/", "expected an object with \"languages\" and \"texts\"");
        return errors;
    }
    // member returns a reference, so an absent key needs a value that outlives the call. This one
    // is null and fails the array and object tests below like any value of the wrong type.
    static const Json kMissing;
    auto member = [&](const char* key) -> const Json& {
        const auto found = json.find(key);
        return found == json.end() ? kMissing : *found;
    };
    // An unknown key is reported but does not stop the load.
    for (const auto& [key, value] : json.items()) {
        if (key != "languages" && key != "texts") fault("/" + key, "unknown key");
    }

    const Json& languages = member("languages");
    if (!languages.is_array() || languages.empty()) {
        fault("/languages", "expected a list of language names");
        return errors;
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const Json& name = languages[i];
        const std::string where = "/languages/" + std::to_string(i);
        if (!name.is_string() || name.get<std::string>().empty()) {
            fault(where, "expected a language name");
            // Drops the names already read, so a partial list is not taken for a complete one.
            languages_.clear();
            return errors;
        }
        // Looks only at the names read so far, so the second of a pair is the one reported.
        if (LanguageIndex(name.get<std::string>())) {
            fault(where, "\"" + name.get<std::string>() + "\" is listed twice");
            languages_.clear();
            return errors;
        }
        languages_.push_back(name.get<std::string>());
    }

    const Json& texts = member("texts");
    // The languages stay in this case, but with no entries every lookup gives null.
    if (!texts.is_object()) {
        fault("/texts", "expected an object of keyed texts");
        return errors;
    }
    for (const auto& [key, value] : texts.items()) {
        const std::string where = "/texts/" + key;
        if (!IsPlainKey(key)) {
            fault(where, "a key is a plain name (letters, digits or '_')");
            continue;
        }
        if (!value.is_object()) {
            fault(where, "expected a text for each language");
            continue;
        }
        // Checking goes on after a fault, so one load names everything wrong with the entry.
        bool sound = true;
        for (const auto& [language, text] : value.items()) {
            if (!LanguageIndex(language)) {
                fault(where + "/" + language, "not a language of /languages");
                sound = false;
            }
        }
        Entry entry{key, {}};
        // Follows languages_ and not the order in the file, so texts[i] belongs to languages_[i]:
        // an entry that lists Türkçe first still has its English text at 0 when English is the
        // first language.
        for (const std::string& language : languages_) {
            const auto text = value.find(language);
            if (text == value.end()) {
                fault(where, "no text in " + language);
                sound = false;
            } else if (!text->is_string()) {
                fault(where + "/" + language, "expected a text");
                sound = false;
            } else if (IsBlank(text->get<std::string>())) {
                fault(where + "/" + language, "the text is empty");
                sound = false;
            } else {
                entry.texts.push_back(text->get<std::string>());
            }
        }
        // A faulty text was not pushed, which leaves the later ones a column off, so such an entry
        // must stay out.
        if (!sound || Has(key)) continue;
        index_.emplace(key, entries_.size());
        entries_.push_back(std::move(entry));
    }
    return errors;
}

std::optional<std::size_t> TextTable::LanguageIndex(std::string_view name) const {
    const auto found = std::find(languages_.begin(), languages_.end(), name);
    if (found == languages_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - languages_.begin());
}

// Load keeps one text per language in each entry, so checking the column against languages_ is
// enough. The pointer leads into entries_, and a later load or add can leave it dangling.
const std::string* TextTable::Find(std::string_view key, std::size_t language) const {
    const auto found = index_.find(key);
    if (found == index_.end() || language >= languages_.size()) return nullptr;
    return &entries_[found->second].texts[language];
}

}  // namespace wb
