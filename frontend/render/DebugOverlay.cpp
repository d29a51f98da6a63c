/*
 * Keeps the latest frame timings in a ring and turns them into a text panel. Record overwrites the
 * oldest entry once the ring is full, Summarise copies the filled part to work out percentiles,
 * and Draw formats those figures beside the newest frame's counts. PanelRect picks the panel's
 * place without any state of its own.
 */
#include "frontend/render/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace wb {
namespace {

constexpr float kPanelWidth = 480.0f;
constexpr float kFontSize = 15.0f;
constexpr float kLineHeight = 19.0f;
// Must match the number of lines Draw builds, because PanelRect takes the panel's height from it.
constexpr std::size_t kLines = 5;

// The nearest-rank percentile: the smallest value that `fraction` of them do not exceed.
double Percentile(std::vector<double> values, double fraction) {
    // Ranks count from 1. With 300 values the median has rank 150 and index 149; with 10 values
    // the 99th percentile has rank 10, the largest. The list must not be empty, which Summarise
    // ensures by returning early.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    // This reorders the list, which is why it is taken by value: Summarise asks for two
    // percentiles of the same one.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

std::string Format(const char* format, auto... values) {
    char line[160];
    // Text beyond 159 characters is cut off, and the result is still terminated.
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
    // Until the ring wraps, the filled slots are the first ones. Their order in time does not
    // matter to a percentile.
    for (std::size_t i = 0; i < recorded_; ++i) {
        seconds.push_back(history_[i].seconds);
        work.push_back(history_[i].workSeconds);
    }
    // The newest frame sits just before next_. Adding kHistory first keeps the unsigned sum from
    // going below zero: next_ of 0 gives slot 299.
    figures.current = history_[(next_ + kHistory - 1) % kHistory].seconds;
    figures.median = Percentile(seconds, 0.5);
    figures.percentile99 = Percentile(seconds, 0.99);
    figures.medianWork = Percentile(work, 0.5);
    return figures;
}

void DebugOverlay::Draw(Canvas2D& canvas, TextRenderer& text,
                        const std::vector<Rect>& controls) const {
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
    TextStyle style;
    style.size = kFontSize;
    const Rect panel = PanelRect(canvas.space().visible(), controls);
    canvas.FillRoundedRect(panel, 8.0f, Vec4(0.02f, 0.02f, 0.04f, 0.78f));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text.Draw(lines[i], {panel.x + 12.0f, panel.y + 8.0f + kLineHeight * static_cast<float>(i)},
                  i == 0 ? Vec4(0.55f, 1.0f, 0.6f, 1.0f) : Vec4(0.9f, 0.9f, 0.92f, 1.0f), style);
    }
}

Rect DebugOverlay::PanelRect(const Rect& visible, const std::vector<Rect>& controls) {
    const float width = kPanelWidth;
    // Five lines of 19 plus 8 above and below make 111 units.
    const float height = 16.0f + kLineHeight * static_cast<float>(kLines);
    const float middle = visible.x + (visible.width - width) * 0.5f;
    const Vec2 spots[] = {
        {middle, visible.y + 8.0f},
        {visible.x + 12.0f, visible.y + 150.0f},
        {visible.x + visible.width - width - 200.0f, visible.y + (visible.height - height) * 0.5f},
        {middle, visible.y + visible.height - height - 8.0f},
        {middle, visible.y + (visible.height - height) * 0.5f},
    };
    // The comparisons are strict, so a panel that only touches a control's edge still counts as
    // clear.
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (const Vec2& spot : spots) {
        const Rect panel{spot.x, spot.y, width, height};
        if (std::none_of(controls.begin(), controls.end(),
                         [&](const Rect& control) { return overlaps(panel, control); }))
            return panel;
    }
    return {spots[0].x, spots[0].y, width, height};
}

}  // namespace wb
