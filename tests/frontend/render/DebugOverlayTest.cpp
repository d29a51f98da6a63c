#include <gtest/gtest.h>

#include <vector>

#include "frontend/render/DebugOverlay.h"

namespace wb {
namespace {

TEST(DebugOverlayTest, ShowsTheFrameNowBesideTheMedianAndThe99thPercentileOfTheLastFrames) {
    DebugOverlay overlay;
    EXPECT_EQ(overlay.Summarise().median, 0.0) << "nothing recorded yet";

    // A slow start that has scrolled out of the window by the end...
    for (int i = 0; i < 100; ++i) overlay.Record({.seconds = 0.1, .workSeconds = 0.09});
    // ...then 300 frames: mostly 10 ms, 15 at 20 ms, 4 hitches of 50 ms, and the last at 15.
    for (int i = 0; i < 300; ++i) {
        double seconds = 0.010;
        if (i % 75 == 0) {
            seconds = 0.050;
        } else if (i % 20 == 1) {
            seconds = 0.020;
        } else if (i == 299) {
            seconds = 0.015;
        }
        overlay.Record({.seconds = seconds, .workSeconds = 0.004});
    }
    const DebugOverlay::Figures figures = overlay.Summarise();
    EXPECT_DOUBLE_EQ(figures.current, 0.015);
    EXPECT_DOUBLE_EQ(figures.median, 0.010);
    EXPECT_DOUBLE_EQ(figures.percentile99, 0.050) << "4 hitches in 300 are more than 1 in 100";
    EXPECT_DOUBLE_EQ(figures.medianWork, 0.004);
}

// The panel takes the first of its spots that covers no control, so it never hides one.
TEST(DebugOverlayTest, ThePanelStandsWhereItCoversNoControl) {
    const Rect visible{0.0f, 0.0f, 1280.0f, 720.0f};
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const Rect free = DebugOverlay::PanelRect(visible, {});
    EXPECT_LT(free.y, 40.0f) << "at the top";
    EXPECT_FLOAT_EQ(free.x + free.width * 0.5f, 640.0f) << "in the middle";
    const std::vector<std::vector<Rect>> screens = {
        {{330.0f, 60.0f, 620.0f, 128.0f}},                                  // a shop's row of wares
        {{330.0f, 60.0f, 620.0f, 128.0f}, {24.0f, 94.0f, 220.0f, 200.0f}},  // and a button below
        {{0.0f, 0.0f, 1280.0f, 300.0f}, {0.0f, 420.0f, 640.0f, 300.0f}},
    };
    for (const std::vector<Rect>& controls : screens) {
        const Rect panel = DebugOverlay::PanelRect(visible, controls);
        for (const Rect& control : controls) EXPECT_FALSE(overlaps(panel, control));
        EXPECT_GE(panel.x, visible.x);
        EXPECT_GE(panel.y, visible.y);
        EXPECT_LE(panel.x + panel.width, visible.x + visible.width);
        EXPECT_LE(panel.y + panel.height, visible.y + visible.height);
    }
}

}  // namespace
}  // namespace wb
