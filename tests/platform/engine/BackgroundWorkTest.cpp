#include "platform/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/SlicedWork.h"

namespace wb {
namespace {

// A job of `steps` steps that writes its letter at each.
BackgroundWork::Step Steps(std::string& trace, char letter, int steps) {
    return [&trace, letter, left = steps]() mutable {
        trace += letter;
        return --left == 0;
    };
}

double NoTime() {
    return 0.0;
}

TEST(SlicedWork, JobsTakeTurnsOneStepASliceAndFinishRunsTheRest) {
    SlicedWork work;
    std::string trace;
    work.Start(Steps(trace, 'a', 3));
    work.Start(Steps(trace, 'b', 1));
    work.Start(Steps(trace, 'c', 2));
    const char* const afterEachSlice[] = {"a", "ab", "abc", "abca", "abcac"};
    for (const char* expected : afterEachSlice) {
        work.RunSlice(0.0, &NoTime);
        EXPECT_EQ(trace, expected);
    }
    EXPECT_FALSE(work.idle());
    work.Finish();
    EXPECT_EQ(trace, "abcaca");
    EXPECT_TRUE(work.idle());
    work.RunSlice(1.0, &NoTime);  // nothing waits: nothing runs
    EXPECT_EQ(trace, "abcaca");
}

TEST(SlicedWork, ASliceRunsStepsUntilItsTimeIsUp) {
    SlicedWork work;
    std::string trace;
    work.Start(Steps(trace, 'a', 100));
    static double clock = 0.0;
    clock = 0.0;
    // Each reading of the clock is a millisecond later: a 5 ms slice fits five steps.
    work.RunSlice(0.005, [] { return clock += 0.001; });
    EXPECT_EQ(trace.size(), 5u);
}

TEST(ThreadWork, RunsEachJobToItsEndOnItsOwn) {
    std::atomic<int> done{0};
    {
        ThreadWork work;
        for (int i = 0; i < 4; ++i) {
            work.Start([&done, left = 3]() mutable {
                if (--left > 0) return false;
                ++done;
                return true;
            });
        }
    }  // the work waits for its jobs as it goes
    EXPECT_EQ(done.load(), 4);
}

}  // namespace
}  // namespace wb
