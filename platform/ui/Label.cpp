/*
 * Caches a label's parsed colour runs and applies panel opacity to a copy when drawing, so a fade
 * never forces a new parse.
 */
#include "platform/ui/Label.h"

#include "platform/ui/UiLayout.h"

namespace wb {

const std::vector<ColorRun>& Label::runs() const {
    // Text and colour are public fields that change without notice, so they are compared with the
    // copies kept from the last parse.
    if (!parsed_ || parsedText_ != text || parsedColor_ != color) {
        ColorMarkup::ParseInto(text, color, runs_, spareRuns_);
        parsedText_.assign(text);
        parsedColor_ = color;
        parsed_ = true;
    }
    return runs_;
}

std::vector<ColorRun> Label::drawRuns() const {
    std::vector<ColorRun> drawn = runs();
    const float alpha = opacity();
    for (ColorRun& run : drawn) run.color.w *= alpha;
    return drawn;
}

float Label::opacity() const {
    return UiLayout::AlphaOf(gameObject());
}

void Label::Refresh() {
    parsed_ = false;
    runs();
}

}  // namespace wb

using wb::Label;

WB_COMPONENT(Label) {
    type.Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Choice("alignment", &Label::alignment, {"left", "center", "right"})
        .Field("wrapWidth", &Label::wrapWidth);
}
