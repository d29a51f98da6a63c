#pragma once

#include <array>
#include <string>

#include "frontend/render/Canvas2D.h"
#include "frontend/text/TextRenderer.h"

namespace wb {

// The developer's F3 panel: how long frames take and how much is drawn.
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

    void Record(const Frame& frame);
    void Draw(Canvas2D& canvas, TextRenderer& text) const;

  private:
    // Averaged over about half a second, so the figures can be read.
    static constexpr std::size_t kHistory = 30;

    bool visible_ = false;
    std::string rendererName_;
    std::array<Frame, kHistory> history_{};
    std::size_t next_ = 0;
    std::size_t recorded_ = 0;
};

}  // namespace wb
