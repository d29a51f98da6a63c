#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace wb {

class Label;

// Shows one entry of the text table (data/texts.json) on the label of its own object, in
// the language the player chose. Every frame it reads the choice from the plain store,
// hands it to the UI toolkit and writes the entry in the toolkit's language into the
// label, so a new language, a reset or a new saved game shows on the next frame.
//
// "Play" reads as a gold "Continue" while a saved game exists. A key the table lacks shows
// as itself. When the toolkit runs a language the table has no column for, the column
// shown last stays.
class LanguagesSystemControl final : public Component {
  public:
    std::string textKey;

    void OnCreate() override;
    // Also on enabling, so a panel opened by a click shows its texts translated in that
    // same frame rather than one frame late.
    void OnEnable() override;
    void OnFrame() override;

  private:
    void FollowLanguage();
    void DilAlgila(const std::string& key);
    std::string TextOf(const std::string& key) const;

    Ref<Label> label_;
    std::optional<std::size_t> column_;
};

}  // namespace wb
