#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/CanvasRect.h"

namespace wb {

// The UI toolkit's engine-wide state (made on first use through engine.system<UiToolkit>()):
// the UI sounds' volume, the current language and the part of the canvas the window shows.
// It lives with the engine, so it survives scene changes.
class UiToolkit final : public EngineSystem {
  public:
    // Where the language choice is kept: the plain preference store, under this key.
    static constexpr const char* kLanguageKey = "Language";
    // Operation every active object is sent when the language changes, so shown texts can
    // be translated again at once.
    static constexpr std::string_view kLocalizeMessage = "OnLocalize";

    explicit UiToolkit(Engine& engine);

    // The activation call: switches the object's own flag (its children keep theirs) and
    // brings the widgets that now show up to date in this same frame, so a panel opened
    // mid-frame is not drawn a frame stale.
    static void SetActive(GameObject& object, bool active);

    float soundVolume() const { return soundVolume_; }
    // Kept within 0..1; an unreadable value is reported and ignored.
    void SetSoundVolume(float volume);

    const std::string& language() const { return language_; }
    // Switches to a known language; an unknown name changes nothing and is reported once
    // (again only after another unknown name).
    bool SetLanguage(std::string_view name);
    // The text table's languages (English and Türkçe without a table). The toolkit starts in
    // English, or in the table's first language when English is not one of them.
    const std::vector<std::string>& knownLanguages() const { return knownLanguages_; }
    // The current language stays if it is still known; otherwise the list's first is taken.
    // An empty list is reported and ignored.
    void SetKnownLanguages(std::vector<std::string> languages);
    // Where a language the player picks is kept (the plain store's "Language" key).
    void SetLanguageWriter(std::function<void(const std::string&)> writer);
    // Hands the current language to the writer, if there is one.
    void StoreLanguage() const;

    // The window's whole area in canvas units (the window build sets it from its canvas
    // scaling); edge anchors stick to it. 0, 0, 1280, 720 until then.
    const CanvasRect& visibleCanvas() const { return visibleCanvas_; }
    void SetVisibleCanvas(const CanvasRect& visible);

  private:
    Engine& engine_;
    float soundVolume_ = 1.0f;
    std::vector<std::string> knownLanguages_{"English", "Türkçe"};
    std::string language_ = "English";
    std::optional<std::string> lastUnknown_;
    std::function<void(const std::string&)> languageWriter_;
    CanvasRect visibleCanvas_;
};

}  // namespace wb
