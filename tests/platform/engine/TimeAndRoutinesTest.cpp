/*
 * Checks that waits, delayed calls and delayed destroys end on the exact tick of scaled game time,
 * and that a seeded random generator repeats itself and keeps its bounds. A small component counts
 * finished waits, delayed calls and frames, and the fixture loads a scene with two of them and
 * steps once so that both have started. The timing tests then start a routine or queue a call,
 * step a known number of ticks and read the counters. At scale 1 a game second is 60 ticks, so a 2
 * s wait takes 120.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/engine/Probe.h"
#include "tests/support/TestGame.h"

namespace wb::test {

// Counts what its routines and delayed calls did.
class Waiter : public Component {
  public:
    // Read when the routine reaches its wait, so a test that wants another length sets it before
    // BeginWaiting.
    float seconds = 2.0f;
    bool destroySelfAfterWait = false;
    uint64_t resumedAtFrame = 0;
    // Goes up once per finished wait: once in all for WaitThenMark, once per game second for Loop.
    int steps = 0;
    int calls = 0;
    int frames = 0;

    void OnFrame() override { ++frames; }
    void Called() { ++calls; }
    void BeginWaiting() { StartRoutine(WaitThenMark()); }
    void BeginLooping() { StartRoutine(Loop()); }

  private:
    Routine WaitThenMark() {
        co_await Wait(seconds);
        resumedAtFrame = engine().time().frameCount();
        // The increment below still writes to this component, so the destroy must not take effect
        // until the routine has handed back control.
        if (destroySelfAfterWait) engine().Destroy(gameObject());
        ++steps;
    }
    Routine Loop() {
        // Has no exit of its own; the routine lasts until its owner is destroyed.
        for (;;) {
            co_await Wait(1.0);
            ++steps;
        }
    }
};

}  // namespace wb::test

using wb::test::Waiter;
WB_COMPONENT(Waiter) {
    // Tests pass the string "Called" to Invoke, so it has to match the name registered here.
    type.Field("seconds", &Waiter::seconds).Op("Called", &Waiter::Called);
}

namespace wb::test {
namespace {

class TimeAndRoutines : public ::testing::Test {
  protected:
    // The returned reference is only good while W exists; tests that destroy an object watch it
    // through a Ref instead.
    Waiter& Start() {
        game.WriteScene("Main", R"({"objects": [{"name": "W", "components": {"Waiter": {}}},
                                               {"name": "Other", "components": {"Waiter": {}}}]})");
        game.Start("Main");
        game.Step();  // everything started
        return game.Get<Waiter>("W");
    }
    TestGame game;
};

TEST_F(TimeAndRoutines, ATwoSecondWaitIsExactly120Ticks) {
    Waiter& waiter = Start();
    const uint64_t begun = game.engine().time().frameCount();
    waiter.BeginWaiting();
    game.Step(119);
    EXPECT_EQ(waiter.steps, 0);
    game.Step();
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_EQ(waiter.resumedAtFrame - begun, 120u);
}

TEST_F(TimeAndRoutines, WaitsCallsAndDelayedDestroysEndOnExactGameTimeAtEveryScale) {
    struct Case {
        float scale;
        int ticks;  // for 2 s of game time
    };
    // Ticks are 2 s / scale * 60: at 0.25 that is 8 s of unscaled time, or 480 ticks. 0.1 has no
    // exact binary form, so its 1200 small steps would show rounding that moves the due tick by
    // one.
    for (const Case c :
         {Case{1.0f, 120}, Case{0.25f, 480}, Case{0.5f, 240}, Case{2.0f, 60}, Case{0.1f, 1200}}) {
        SCOPED_TRACE(c.scale);
        // A new game for each case, so the clock, scale and counters do not carry over.
        TestGame scaled;
        scaled.WriteScene("Main", R"({"objects": [{"name": "W", "components": {"Waiter": {}}},
                                                 {"name": "Doomed"}]})");
        Engine& engine = scaled.Start("Main");
        engine.time().SetTimeScale(c.scale);
        scaled.Step();  // the scale applies from this tick on
        Waiter& waiter = scaled.Get<Waiter>("W");
        Ref<GameObject> doomed(scaled.Object("Doomed"));
        waiter.BeginWaiting();
        waiter.Invoke("Called", 2.0f);
        engine.Destroy(*doomed, 2.0f);
        // Stops one tick short, so that ending early fails here and ending late fails after the
        // next step.
        scaled.Step(c.ticks - 1);
        EXPECT_EQ(waiter.steps, 0);
        EXPECT_EQ(waiter.calls, 0);
        EXPECT_TRUE(doomed);
        scaled.Step();
        EXPECT_EQ(waiter.steps, 1);
        EXPECT_EQ(waiter.calls, 1);
        EXPECT_FALSE(doomed);
    }
}

TEST_F(TimeAndRoutines, ATimeScaleThatIsNotAFiniteNumberOfZeroOrMoreIsRefused) {
    Start();
    Time& time = game.engine().time();
    time.SetTimeScale(0.5f);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), -0.5f}) {
        SCOPED_TRACE(bad);
        const std::size_t linesBefore = game.engine().console().lines().size();
        time.SetTimeScale(bad);
        EXPECT_EQ(time.timeScale(), 0.5f);
        // Asserted, because the next check reads the last console line and means something only if
        // this call added it.
        ASSERT_EQ(game.engine().console().lines().size(), linesBefore + 1);
        EXPECT_NE(game.engine().console().lines().back().text.find("time scale"),
                  std::string::npos);
    }
    // The clock must still run at the earlier 0.5: one tick adds half of kTickSeconds.
    const double before = time.time();
    game.Step();
    EXPECT_DOUBLE_EQ(time.time(), before + Time::kTickSeconds * 0.5);
}

TEST_F(TimeAndRoutines, DelayedCallAndDelayedDestroyAreDueAfterTheirGameTime) {
    Waiter& waiter = Start();
    Ref<GameObject> other(game.Object("Other"));
    // Both delays start on the same tick: the call is due after 30 ticks, the destroy after 60,
    // checked at 29, 30, 59 and 60.
    waiter.Invoke("Called", 0.5f);
    game.engine().Destroy(*other, 1.0f);
    game.Step(29);
    EXPECT_EQ(waiter.calls, 0);
    game.Step();
    EXPECT_EQ(waiter.calls, 1);
    game.Step(29);
    EXPECT_TRUE(other);
    game.Step();
    EXPECT_FALSE(other);
}

TEST_F(TimeAndRoutines, TimeScaleZeroStopsGameTimeRoutinesAndCallsButNotFrames) {
    Waiter& waiter = Start();
    Engine& engine = game.engine();
    waiter.BeginLooping();
    waiter.Invoke("Called", 0.25f);
    engine.time().SetTimeScale(0.0f);
    const double frozenAt = engine.time().time();  // the scale applies from the next tick
    const int framesBefore = waiter.frames;
    // 600 ticks would be 10 s at scale 1, far beyond both the 1 s wait and the 0.25 s call.
    game.Step(600);
    EXPECT_DOUBLE_EQ(engine.time().time(), frozenAt);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_EQ(waiter.steps, 0);
    EXPECT_EQ(waiter.calls, 0);
    EXPECT_EQ(waiter.frames, framesBefore + 600);
    engine.time().SetTimeScale(1.0f);
    // The frozen ticks used up none of the wait, so one full second ends it exactly once.
    game.Step(60);
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_EQ(waiter.calls, 1);
}

TEST_F(TimeAndRoutines, DeactivationNeitherCancelsNorPausesARoutineButDestructionEndsIt) {
    Waiter& waiter = Start();
    Ref<Waiter> handle(waiter);
    waiter.BeginLooping();
    waiter.gameObject().SetActive(false);
    game.Step(120);
    EXPECT_EQ(waiter.steps, 2);
    EXPECT_EQ(game.engine().scheduler().routineCount(), 1u);
    game.engine().Destroy(waiter.gameObject());
    // The destroy is carried out during this step; after it the waiter reference must not be used,
    // only the handle.
    game.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(game.engine().scheduler().routineCount(), 0u);
}

TEST_F(TimeAndRoutines, ARoutineMayDestroyItsOwnObject) {
    Waiter& waiter = Start();
    Ref<GameObject> object(waiter.gameObject());
    waiter.seconds = 0.1f;
    waiter.destroySelfAfterWait = true;
    waiter.BeginWaiting();
    // 0.1 s is 6 ticks, so after 5 the routine is still waiting.
    game.Step(5);
    EXPECT_TRUE(object);
    game.Step();  // resumes, asks for its own destruction and finishes its step
    EXPECT_FALSE(object);
}

TEST_F(TimeAndRoutines, ADelayedCallOnADestroyedObjectIsDropped) {
    Waiter& waiter = Start();
    Waiter& other = game.Get<Waiter>("Other");
    other.Invoke("Called", 0.1f);
    game.engine().Destroy(other.gameObject());
    // The call would have come due on tick 6. W's counter shows that it was not delivered to the
    // other Waiter either.
    game.Step(30);
    EXPECT_EQ(waiter.calls, 0);
    EXPECT_EQ(game.engine().scheduler().pendingCallCount(), 0u);
}

TEST(Random, IntBoundsAreInclusiveAndSeedsRepeat) {
    Random a(42);
    Random b(42);
    bool sawMin = false;
    bool sawMax = false;
    // With ten possible values, 2000 draws all but surely hit both ends, and the fixed seed makes
    // each run the same.
    for (int i = 0; i < 2000; ++i) {
        const int32_t value = a.Int(50, 59);
        ASSERT_GE(value, 50);
        ASSERT_LE(value, 59);
        sawMin |= value == 50;
        sawMax |= value == 59;
        ASSERT_EQ(value, b.Int(50, 59));
    }
    EXPECT_TRUE(sawMin && sawMax);
    // Unlike Int, Float leaves out its upper bound.
    for (int i = 0; i < 100; ++i) {
        const float f = a.Float(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LT(f, 1.0f);
    }
}

}  // namespace
}  // namespace wb::test
