/*
 * Checks the playback of a clip without a game around it: how its time wraps or holds, and which
 * events a step passes. A playback is started on a 1 s clip and advanced by seconds, and it
 * appends the events it passes to the caller's list. The same expectations run over several step
 * sizes, because the events fired must not depend on how the time is cut up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/ClipPlayback.h"

namespace wb::test {
namespace {

// Callers give the times in ascending order. The length of 1 s lets times be read directly as
// fractions of a pass.
AnimationClip ClipWithEvents(bool loop, std::vector<float> times) {
    AnimationClip clip;
    clip.name = "Clip";
    clip.length = 1.0f;
    clip.loop = loop;
    for (float time : times) clip.events.push_back({time, "At" + std::to_string(time), {}});
    return clip;
}

// Plays `total` seconds in steps of `step` and lists the times of the events passed.
std::vector<float> PlayInSteps(const AnimationClip& clip, double step, double total) {
    ClipPlayback playback;
    playback.Start(clip);
    std::vector<const ClipEvent*> passed;
    // Rounds to the nearest count: 3.3 s in steps of 0.125 s becomes 26 steps, or 3.25 s, which
    // still passes the event at 3.125 s.
    const int steps = static_cast<int>(total / step + 0.5);
    // Advance adds to the list without clearing it, so one list gathers the whole run.
    for (int i = 0; i < steps; ++i) playback.Advance(step, passed);
    std::vector<float> times;
    for (const ClipEvent* event : passed) times.push_back(event->time);
    return times;
}

struct StepCase {
    const char* name;
    double step;
};

class EventsAtAnyStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(EventsAtAnyStep, ALoopFiresEachEventOncePerPassInOrder) {
    // About 3.3 s of a 1 s loop: three whole passes, then the first event once more.
    const AnimationClip clip = ClipWithEvents(true, {0.125f, 0.5f, 0.75f});
    const std::vector<float> expected = {0.125f, 0.5f,   0.75f, 0.125f, 0.5f,
                                         0.75f,  0.125f, 0.5f,  0.75f,  0.125f};
    EXPECT_EQ(PlayInSteps(clip, GetParam().step, 3.3), expected);
}

TEST_P(EventsAtAnyStep, AClipThatDoesNotLoopFiresEachEventOnceIncludingStartAndEnd) {
    const AnimationClip clip = ClipWithEvents(false, {0.0f, 0.5f, 1.0f});
    const std::vector<float> expected = {0.0f, 0.5f, 1.0f};
    EXPECT_EQ(PlayInSteps(clip, GetParam().step, 3.3), expected);
}

// Steps of 0.125 stop exactly on event times, where an event could be missed or fired twice. A
// step of 0.55 passes 0.125 and 0.5 together, and each step of 1.1 crosses a loop end.
INSTANTIATE_TEST_SUITE_P(
    StepSizes, EventsAtAnyStep,
    ::testing::Values(StepCase{"OneTick", 1.0 / 60.0}, StepCase{"Hundredth", 0.01},
                      StepCase{"LandsOnEvents", 0.125}, StepCase{"TwoEventsInOneStep", 0.55},
                      StepCase{"WrapsTheLoop", 1.1}, StepCase{"SeveralLoopsInOneStep", 3.3}),
    [](const ::testing::TestParamInfo<StepCase>& step) { return std::string(step.param.name); });

TEST(ClipPlayback, AnEventAtTheLoopEndFiresWithTheWrapNotTwice) {
    const AnimationClip clip = ClipWithEvents(true, {0.0f, 1.0f});
    // Passes start at 0, 1 and 2: the start event three times; the end event closes the
    // first two passes.
    const std::vector<float> expected = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    EXPECT_EQ(PlayInSteps(clip, 0.25, 2.5), expected);
    // The last step stops exactly at 3.0 and does not yet fire that wrap's events, so this run
    // also gives five.
    EXPECT_EQ(PlayInSteps(clip, 1.0, 3.0), expected);  // steps that land on each wrap
}

TEST(ClipPlayback, TimeWrapsForALoopAndHoldsAtTheEndOtherwise) {
    const AnimationClip loop = ClipWithEvents(true, {});
    const AnimationClip once = ClipWithEvents(false, {});
    ClipPlayback looping;
    ClipPlayback holding;
    looping.Start(loop);
    holding.Start(once);
    std::vector<const ClipEvent*> ignored;
    looping.Advance(2.25, ignored);
    holding.Advance(2.25, ignored);
    EXPECT_FLOAT_EQ(looping.clipTime(), 0.25f);
    // Normalized time goes on counting passes, even for the clip that holds at its end.
    EXPECT_FLOAT_EQ(looping.normalizedTime(), 2.25f);
    EXPECT_FALSE(looping.finished());
    EXPECT_FLOAT_EQ(holding.clipTime(), 1.0f);
    EXPECT_FLOAT_EQ(holding.normalizedTime(), 2.25f);
    EXPECT_TRUE(holding.finished());
}

TEST(ClipPlayback, StartingAgainPlaysTheStartEventsAgain) {
    const AnimationClip clip = ClipWithEvents(false, {0.0f});
    ClipPlayback playback;
    std::vector<const ClipEvent*> passed;
    playback.Start(clip);
    playback.Advance(2.0, passed);
    playback.Advance(2.0, passed);
    playback.Start(clip);
    playback.Advance(0.1, passed);
    // One event from each Start; the second advance of 2 s adds none.
    EXPECT_EQ(passed.size(), 2u);
}

}  // namespace
}  // namespace wb::test
