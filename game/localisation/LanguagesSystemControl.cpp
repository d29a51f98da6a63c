/*
 * Rewrites its label from the text table on enabling and on every frame. FollowLanguage first
 * settles the column, then DilAlgila writes what TextOf finds in it, so that order must stay.
 */
#include "game/localisation/LanguagesSystemControl.h"

#include "game/core/SaveKeys.h"
#include "game/localisation/ChosenLanguage.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiToolkit.h"

namespace wb {
namespace {

constexpr const char* kGold = "[FFCC00]";
constexpr const char* kColourEnd = "[-]";

}  // namespace

void LanguagesSystemControl::OnCreate() {
    label_ = Ref<Label>(GetComponent<Label>());
}

void LanguagesSystemControl::OnEnable() {
    FollowLanguage();
    DilAlgila(textKey);
}

void LanguagesSystemControl::OnFrame() {
    FollowLanguage();
    DilAlgila(textKey);
}

void LanguagesSystemControl::FollowLanguage() {
    UiToolkit& toolkit = engine().system<UiToolkit>();
    toolkit.SetLanguage(ChosenLanguage(engine()));
    // The column follows the language the toolkit reports after the call, not the stored choice,
    // and is replaced only when the table has one.
    if (auto column = engine().assets().texts().LanguageIndex(toolkit.language())) {
        column_ = column;
    }
}

void LanguagesSystemControl::DilAlgila(const std::string& key) {
    if (label_) label_->text = TextOf(key);
}

std::string LanguagesSystemControl::TextOf(const std::string& key) const {
    const TextTable& table = engine().assets().texts();
    if (!table.Has(key)) return key;
    // No language has matched a column yet, so the label stays blank.
    if (!column_) return std::string();
    // A table without a "Continue" entry falls through to the plain "Play" text; with one, the
    // label gets "[FFCC00]Continue[-]" in English.
    if (key == "Play" && engine().system<SavedGame>().secure().HasKey(SaveKeys::NowScene)) {
        if (const std::string* resume = table.Find("Continue", *column_)) {
            return kGold + *resume + kColourEnd;
        }
    }
    return *table.Find(key, *column_);
}

}  // namespace wb

using wb::LanguagesSystemControl;

WB_COMPONENT(LanguagesSystemControl) {
    type.Field("textKey", &LanguagesSystemControl::textKey).TextKey();
}
