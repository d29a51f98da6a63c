/*
 * Holds the settings that widgets across the engine share, and checks volumes, languages and
 * canvas sizes before storing them, so a rejected value leaves the old one in place. A later
 * language change goes through SetLanguage, which stores the name and then broadcasts; saving it
 * is a separate call through a replaceable writer. Activation keeps no state here and only
 * refreshes the labels and sliders under the object just shown.
 */
#include "platform/ui/UiToolkit.h"

#include <algorithm>
#include <cmath>

#include "platform/SavedGame.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace wb {
namespace {

// Stops at an object whose own flag is off, which leaves its whole subtree untouched; ancestors
// are for the caller to check.
void RefreshShownWidgets(GameObject& object) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (auto* label = dynamic_cast<Label*>(component.get())) label->Refresh();
        if (auto* slider = dynamic_cast<Slider*>(component.get())) slider->Refresh();
    }
    for (Transform* child : object.transform().children()) RefreshShownWidgets(child->gameObject());
}

}  // namespace

UiToolkit::UiToolkit(Engine& engine)
    : engine_(engine),
      languageWriter_([&engine](const std::string& language) {
          engine.system<SavedGame>().plain().SetString(kLanguageKey, language);
      }),
      visibleCanvas_{0.0f, 0.0f, UiLayout::kCanvasWidth, UiLayout::kCanvasHeight} {
    // The languages are the text table's columns, so a language added there is offered too.
    const std::vector<std::string>& columns = engine.assets().texts().languages();
    if (!columns.empty()) {
        knownLanguages_ = columns;
        if (std::find(columns.begin(), columns.end(), language_) == columns.end()) {
            language_ = columns.front();
        }
    }
}

void UiToolkit::SetActive(GameObject& object, bool active) {
    object.SetActive(active);
    // An object switched on under an inactive parent still shows nothing, so there is nothing to
    // refresh.
    if (object.activeInHierarchy()) RefreshShownWidgets(object);
}

void UiToolkit::SetSoundVolume(float volume) {
    // Checked before the clamp, which would let a NaN through; finite values are pulled in, so 1.7
    // becomes 1.
    if (!std::isfinite(volume)) {
        engine_.console().Warn("UI: sound volume " + std::to_string(volume) + " ignored");
        return;
    }
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    engine_.system<AudioSystem>().SetUiVolume(soundVolume_);
}

bool UiToolkit::SetLanguage(std::string_view name) {
    if (std::find(knownLanguages_.begin(), knownLanguages_.end(), name) == knownLanguages_.end()) {
        // Labels hand the stored choice over every frame: one line per bad name is enough.
        if (lastUnknown_ != name) {
            engine_.console().Warn("UI: unknown language \"" + std::string(name) +
                                   "\" ignored; still " + language_);
            lastUnknown_ = name;
        }
        return false;
    }
    if (language_ == name) return true;
    // Stored before the broadcast, so receivers that ask for the language get the new one.
    language_ = name;
    engine_.Broadcast(kLocalizeMessage);
    return true;
}

void UiToolkit::SetKnownLanguages(std::vector<std::string> languages) {
    if (languages.empty()) {
        engine_.console().Warn("UI: an empty list of languages ignored");
        return;
    }
    knownLanguages_ = std::move(languages);
    // The new list is already in place here, so SetLanguage accepts its first entry and broadcasts
    // the change.
    if (std::find(knownLanguages_.begin(), knownLanguages_.end(), language_) ==
        knownLanguages_.end()) {
        SetLanguage(knownLanguages_.front());
    }
}

void UiToolkit::SetLanguageWriter(std::function<void(const std::string&)> writer) {
    languageWriter_ = std::move(writer);
}

void UiToolkit::StoreLanguage() const {
    if (languageWriter_) languageWriter_(language_);
}

void UiToolkit::SetVisibleCanvas(const CanvasRect& visible) {
    const bool readable = std::isfinite(visible.x) && std::isfinite(visible.y) &&
                          std::isfinite(visible.width) && std::isfinite(visible.height);
    // A NaN size would slip past the comparisons with zero, hence the finite test as well.
    if (!readable || visible.width <= 0.0f || visible.height <= 0.0f) {
        engine_.console().Warn("UI: visible canvas " + std::to_string(visible.width) + " x " +
                               std::to_string(visible.height) + " ignored");
        return;
    }
    visibleCanvas_ = visible;
}

}  // namespace wb
