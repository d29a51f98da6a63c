/*
 * Checks how a pacer turns readings of real time into whole game ticks. Each test makes its own
 * pacer with a tick of 1/60 s and spends the first tick at time 0.0, then passes in later times by
 * hand, so no clock is read and nothing sleeps.
 */
#include <gtest/gtest.h>

#include "frontend/window/TickPacer.h"

namespace wb {
namespace {

constexpr double kTick = 1.0 / 60.0;

TEST(TickPacer, RunsOneTickPerTickOfRealTime) {
    TickPacer pacer(kTick);
    EXPECT_EQ(pacer.TakeDueTicks(0.0), 1) << "the first frame shows at once";
    // Starts after the first frame's tick, so a second adds up to 60 and not 61.
    int ticks = 0;
    // A loop that wakes every millisecond for one second of real time.
    for (int ms = 1; ms <= 1000; ++ms) ticks += pacer.TakeDueTicks(ms / 1000.0);
    EXPECT_EQ(ticks, 60);
}

TEST(TickPacer, SaysHowLongToSleepAndNeverWhenATickIsDue) {
    TickPacer pacer(kTick);
    pacer.TakeDueTicks(0.0);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(0.004), kTick - 0.004, 1e-9);
    EXPECT_EQ(pacer.TakeDueTicks(0.004), 0);
    EXPECT_EQ(pacer.SecondsUntilNextFrame(kTick), 0.0);
    EXPECT_EQ(pacer.TakeDueTicks(kTick), 1);
}

TEST(TickPacer, CatchesUpAFewTicksThenLetsGameTimeSlow) {
    TickPacer pacer(kTick);
    pacer.TakeDueTicks(0.0);
    EXPECT_EQ(pacer.TakeDueTicks(3.0 * kTick), 3) << "a short stall is made up in full";
    // A long stall (a second) runs the most a frame may, and the rest is not owed later.
    EXPECT_EQ(pacer.TakeDueTicks(3.0 * kTick + 1.0), TickPacer::kMaxTicksPerFrame);
    // Pacing restarts from the stalled frame: half a tick later owes 0, a whole tick later 1.
    EXPECT_EQ(pacer.TakeDueTicks(3.0 * kTick + 1.0 + 0.5 * kTick), 0);
    EXPECT_EQ(pacer.TakeDueTicks(3.0 * kTick + 1.0 + kTick), 1);
}

TEST(TickPacer, ALowerFrameRateShowsFewerPicturesOfMoreTicks) {
    TickPacer pacer(kTick);
    pacer.SetFrameInterval(1.0 / 30.0);
    pacer.TakeDueTicks(0.0);
    int frames = 0, ticks = 0;
    for (int ms = 1; ms <= 1000; ++ms) {
        const int due = pacer.TakeDueTicks(ms / 1000.0);
        if (due == 0) continue;
        ++frames;
        ticks += due;
        // Two ticks of 1/60 s fill one frame of 1/30 s.
        EXPECT_GE(due, 2) << "at " << ms << " ms";
    }
    EXPECT_NEAR(ticks, 60, 1) << "game time keeps its pace";
    EXPECT_NEAR(frames, 30, 1);
}

}  // namespace
}  // namespace wb
