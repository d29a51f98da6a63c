#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonFile.h"

namespace wb {

// The texts labels show, by key, in every language the game ships: data/texts.json,
//   {"languages": ["English", "Türkçe"],
//    "texts": {"Back": {"English": "Back", "Türkçe": "Geri"}, ...}}
// Everything is checked when the table loads: each entry holds a text for every language
// and for nothing else, no text is empty, keys are plain names and appear once (a key
// written twice fails the whole file, as in every data file). An entry
// with a fault is left out, so a label keyed to it shows its key rather than a gap.
class TextTable {
  public:
    struct Entry {
        std::string key;
        std::vector<std::string> texts;  // one per language, in the order of languages()
    };

    // Replaces what the table holds. Returns the faults found ("<displayName>: /path: what").
    std::vector<std::string> LoadFile(const std::filesystem::path& file,
                                      const std::string& displayName);
    std::vector<std::string> LoadText(std::string_view json, const std::string& displayName);
    // Adds the entries of a further file in the same form (the interface's own texts beside
    // the story and menu table), checked the same way. The file lists the same languages in
    // the same order, or nothing of it is added; a key the table already holds keeps its
    // first text and is named as a fault.
    std::vector<std::string> AddFile(const std::filesystem::path& file,
                                     const std::string& displayName);
    std::vector<std::string> AddText(std::string_view json, const std::string& displayName);

    const std::vector<std::string>& languages() const { return languages_; }
    // The column of a language, by its exact name.
    std::optional<std::size_t> LanguageIndex(std::string_view name) const;

    bool Has(std::string_view key) const { return index_.find(key) != index_.end(); }
    // The key's text in the language of that column; null for a key the table lacks.
    const std::string* Find(std::string_view key, std::size_t language) const;
    // In file order.
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<std::string> Load(const Json& json, const std::string& displayName);
    std::vector<std::string> Add(TextTable more, std::vector<std::string> errors,
                                 const std::string& displayName);

    std::vector<std::string> languages_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace wb
