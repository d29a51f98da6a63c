#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wb
