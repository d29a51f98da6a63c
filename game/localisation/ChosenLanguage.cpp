/*
 * Reads the language name from the plain preference store and looks texts up in that language's
 * column. ChosenText asks for the name on each call, so a new choice counts from the next lookup.
 */
#include "game/localisation/ChosenLanguage.h"

#include "game/core/SaveKeys.h"
#include "platform/SavedGame.h"

namespace wb {
namespace {

constexpr const char* kDefaultLanguage = "English";

}  // namespace

std::string ChosenLanguage(Engine& engine) {
    const PreferenceStore& plain = engine.system<SavedGame>().plain();
    return plain.HasKey(SaveKeys::Language) ? plain.GetString(SaveKeys::Language, kDefaultLanguage)
                                            : std::string(kDefaultLanguage);
}

std::string ChosenText(Engine& engine, std::string_view key, std::string fallback) {
    const TextTable& table = engine.assets().texts();
    const auto column = table.LanguageIndex(ChosenLanguage(engine));
    // Null stands for both a missing column and a missing entry, so one test below picks the
    // fallback.
    const std::string* text = column ? table.Find(key, *column) : nullptr;
    return text ? *text : std::move(fallback);
}

}  // namespace wb
