/*
 * Switches the interface language on a click: to the one named in its field, or to the next known
 * one when that is empty.
 */
#include "platform/ui/LanguageChoice.h"

#include <algorithm>

#include "platform/ui/UiToolkit.h"

namespace wb {

void LanguageChoice::OnClick() {
    if (language.empty()) {
        PickNext();
    } else {
        Pick(language);
    }
}

void LanguageChoice::Pick(const std::string& name) {
    UiToolkit& toolkit = engine().system<UiToolkit>();
    // Only a language the toolkit accepts is stored.
    if (toolkit.SetLanguage(name)) toolkit.StoreLanguage();
}

void LanguageChoice::PickNext() {
    const std::vector<std::string>& known = engine().system<UiToolkit>().knownLanguages();
    const auto current =
        std::find(known.begin(), known.end(), engine().system<UiToolkit>().language());
    // The last language wraps round to the first, and a current language not in the list also
    // leads to the first.
    const auto next =
        current == known.end() || current + 1 == known.end() ? known.begin() : current + 1;
    Pick(*next);
}

}  // namespace wb

using wb::LanguageChoice;

WB_COMPONENT(LanguageChoice) {
    type.Field("language", &LanguageChoice::language).Op("PickNext", &LanguageChoice::PickNext);
}
