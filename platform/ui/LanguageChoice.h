#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

// The options menu's language control, on a widget with a touch area. A click picks its
// `language` (one button per language), or with none set, the next known language after the
// current one (a single button that switches between English and Türkçe). The pick goes to
// the toolkit and is stored through the toolkit's language writer.
class LanguageChoice final : public Component {
  public:
    std::string language;

    void OnClick() override;
    // An unknown name changes and stores nothing (the toolkit reports it).
    void Pick(const std::string& name);
    void PickNext();
};

}  // namespace wb
