/*
 * Keeps the latest frames in a ring buffer and draws statistics about them as a text panel. Record
 * overwrites the oldest entry once the ring is full, Summarise works out the figures from the
 * entries filled so far, and Draw formats them and queues panel and text on the canvas. The
 * figures are computed afresh on each visible Draw, which costs nothing while the panel is hidden.
 */
#include "frontend/render/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace wb {
namespace {

constexpr float kTop = 100.0f;

// The nearest-rank percentile: the smallest value that `fraction` of them do not exceed.
double Percentile(std::vector<double> values, double fraction) {
    // Ranks count from 1: for five values and a fraction of 0.5, 2.5 rounds up to rank 3, which is
    // index 2. The list must not be empty, which Summarise ensures.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    // Puts only the wanted value in its sorted place. This reorders the list, hence the parameter
    // taken by value: Summarise uses the same list twice.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

std::string Format(const char* format, auto... values) {
    char line[160];
    // Cuts a line off after 159 characters rather than overrunning the buffer.
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

void DebugOverlay::Record(const Frame& frame) {
    history_[next_] = frame;
    next_ = (next_ + 1) % kHistory;
    if (recorded_ < kHistory) ++recorded_;
}

DebugOverlay::Figures DebugOverlay::Summarise() const {
    Figures figures;
    if (recorded_ == 0) return figures;
    std::vector<double> seconds, work;
    // Filled entries are always the first recorded_ ones, in time order or not, which percentiles
    // do not mind.
    for (std::size_t i = 0; i < recorded_; ++i) {
        seconds.push_back(history_[i].seconds);
        work.push_back(history_[i].workSeconds);
    }
    // The newest entry lies just before next_. Adding kHistory first keeps the unsigned sum from
    // wrapping: next_ of 0 gives 299.
    figures.current = history_[(next_ + kHistory - 1) % kHistory].seconds;
    figures.median = Percentile(seconds, 0.5);
    figures.percentile99 = Percentile(seconds, 0.99);
    figures.medianWork = Percentile(work, 0.5);
    return figures;
}

void DebugOverlay::Draw(Canvas2D& canvas, TextRenderer& text) const {
    if (!visible_ || recorded_ == 0) return;
    const Figures figures = Summarise();
    const Frame& last = history_[(next_ + kHistory - 1) % kHistory];

    const std::vector<std::string> lines = {
        Format("frame %.1f ms, median %.1f ms, 99th percentile %.1f ms", figures.current * 1000.0,
               figures.median * 1000.0, figures.percentile99 * 1000.0),
        Format("%.0f fps at the median, work %.1f ms, over %zu frames",
               figures.median > 0.0 ? 1.0 / figures.median : 0.0, figures.medianWork * 1000.0,
               recorded_),
        Format("objects %d, meshes %d, lights %d", last.objects, last.meshes, last.lights),
        Format("draw calls %d, ticks in this frame %d", last.drawCalls, last.ticks),
        rendererName_,
    };
    const Rect visible = canvas.space().visible();
    TextStyle style;
    style.size = 17.0f;
    const float lineHeight = 22.0f;
    float widest = 0.0f;
    for (const std::string& line : lines) {
        // Measured in the style used for drawing, so the panel fits its longest line.
        widest = std::max(widest, text.Measure({{line, Vec4(1.0f)}}, style).x);
    }
    // Below the HUD's bars, so the game stays readable while the figures show.
    const Rect panel{visible.x + 12.0f, visible.y + kTop, widest + 24.0f,
                     16.0f + lineHeight * static_cast<float>(lines.size())};
    canvas.FillRoundedRect(panel, 8.0f, Vec4(0.02f, 0.02f, 0.04f, 0.78f));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text.Draw(lines[i], {panel.x + 12.0f, panel.y + 8.0f + lineHeight * static_cast<float>(i)},
                  i == 0 ? Vec4(0.55f, 1.0f, 0.6f, 1.0f) : Vec4(0.9f, 0.9f, 0.92f, 1.0f), style);
    }
}

}  // namespace wb
