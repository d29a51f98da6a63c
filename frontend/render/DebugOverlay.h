#pragma once

#include <array>
#include <string>
#include <vector>

#include "frontend/render/Canvas2D.h"
#include "frontend/text/TextRenderer.h"

namespace wb {

// The developer's F3 panel: how long frames take and how much is drawn. The frame time is
// shown as it is now, beside the median and the 99th percentile of the last few hundred
// frames, so a steady hitch shows up even when the average looks fine.
class DebugOverlay {
  public:
    struct Frame {
        double seconds = 0.0;      // from one picture to the next
        double workSeconds = 0.0;  // ticks and drawing, without the pacing sleep
        int ticks = 0;
        int objects = 0;
        int meshes = 0;
        int lights = 0;
        int drawCalls = 0;
    };

    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void SetRendererName(std::string name) { rendererName_ = std::move(name); }

    // Over the frames kept, in seconds; all 0 before the first frame.
    struct Figures {
        double current = 0.0;
        double median = 0.0;
        double percentile99 = 0.0;  // 99 frames in 100 took no longer
        double medianWork = 0.0;
    };

    void Record(const Frame& frame);
    Figures Summarise() const;
    // `controls`: where the screen's controls are, in canvas units (UiLayout::Controls).
    void Draw(Canvas2D& canvas, TextRenderer& text, const std::vector<Rect>& controls) const;
    // Where the panel stands on the visible canvas: the first of a few spots clear of the
    // HUD (the top middle, under the bars, the middle right, the bottom middle, the middle)
    // that covers none of `controls`; the top middle when none is clear.
    static Rect PanelRect(const Rect& visible, const std::vector<Rect>& controls);

  private:
    // Five seconds at 60 frames a second.
    static constexpr std::size_t kHistory = 300;

    bool visible_ = false;
    std::string rendererName_;
    std::array<Frame, kHistory> history_{};
    std::size_t next_ = 0;
    std::size_t recorded_ = 0;
};

}  // namespace wb
