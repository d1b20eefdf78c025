/*
 * Checks a single AnimationState without an Animation component: how it wraps time, fades, stops,
 * starts its clock and fires events. Most tests make a timed clip, put it in a PlayingState and
 * step that with rising absolute times; the state advances by the difference from the step before,
 * scaled by its speed. The clips bind to nothing, so the checks read the state's time, weight and
 * flags instead of a pose. Event tests also hold an EventRecorder, whose list gives the order in
 * which events fired.
 */
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// A playing state of the clip at full weight, started at manager time 0.
struct PlayingState
{
    PlayingState(AnimationClip& clip, int wrapMode, const char* name = "State")
    {
        state.Init(name, &clip, 0.0, wrapMode, false);
        state.SetWeight(1.0f);
        state.SetEnabled(true, 0.0);
    }
    // Takes the absolute time, not a delta. The result is true on the step in which the state
    // stops by itself.
    bool Update(double now) { return state.UpdateAnimationState(now, *owner.transform); }

    Node owner{"Owner"};
    AnimationState state;
};

TEST(AnimationState, WrapTimeMapsIntoTheRangeByMode)
{
    struct Case
    {
        float t, start, stop;
        int mode;
        float expected;
    };
    // Loop repeats the range: 5.5 - 2 * 2 = 1.5, and -0.5 wraps up to 1.5. Ping-pong has a period
    // of 4 here: 2.5 is 0.5 past the turn, giving 1.5, while 4.5 is 0.5 into the next period. Once
    // and clamp-forever clamp to the ends, and default returns the time unchanged.
    const Case cases[] = {
        {5.5f, 0, 2, AnimationState::kWrapLoop, 1.5f},      {-0.5f, 0, 2, AnimationState::kWrapLoop, 1.5f},
        {2.5f, 0, 2, AnimationState::kWrapPingPong, 1.5f},  {4.5f, 0, 2, AnimationState::kWrapPingPong, 0.5f},
        {3.0f, 0, 2, AnimationState::kWrapOnce, 2.0f},      {-1.0f, 0, 2, AnimationState::kWrapClampForever, 0.0f},
        {3.0f, 0, 2, AnimationState::kWrapDefault, 3.0f},   {1.0f, 0, 2, AnimationState::kWrapLoop, 1.0f},
        // A range of no length under loop or ping-pong: its start, never a division by zero.
        {3.0f, 1, 1, AnimationState::kWrapLoop, 1.0f},      {-2.0f, 1, 1, AnimationState::kWrapPingPong, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, AnimationState::WrapTime(c.t, c.start, c.stop, c.mode))
            << c.t << " in [" << c.start << ", " << c.stop << "] mode " << c.mode;
}

TEST(AnimationState, ZeroLengthLoopingClipStaysAtItsStart)
{
    ScopedClip clip = MakeTimedClip("Still", 0.0f, AnimationState::kWrapLoop);
    for (int mode : {AnimationState::kWrapLoop, AnimationState::kWrapPingPong})
    {
        PlayingState playing(*clip, mode);
        playing.Update(1.25);
        EXPECT_FALSE(std::isnan(playing.state.GetWrappedTime())) << mode;
        EXPECT_EQ(0.0f, playing.state.GetWrappedTime()) << mode;
        // Only the wrapped time is pinned to the start; the state's own time still runs on.
        EXPECT_DOUBLE_EQ(1.25, playing.state.GetTime());
    }
}

TEST(AnimationState, FadesCompleteAndKeepTheFasterOfTwo)
{
    ScopedClip clip = MakeTimedClip("Clip", 1.0f, AnimationState::kWrapLoop);
    PlayingState playing(*clip, AnimationState::kWrapLoop);
    AnimationState& state = playing.state;
    // To the weight it has: done at the next step.
    state.Fade(1.0f, 0.5f, false);
    // With no distance to cover, distance over length would give a speed of 0, so a fixed large
    // speed stands in and the fade ends within the 0.01 s step.
    EXPECT_EQ(100000.0f, state.GetFadeSpeed());
    playing.Update(0.01);
    EXPECT_FALSE(state.IsFading());
    EXPECT_EQ(1.0f, state.GetWeight());

    state.SetWeight(0.0f);
    // From weight 0 this runs at 1 / 0.1 = 10 per second. The next call asks for 1 / 1 = 1 per
    // second and loses.
    state.Fade(1.0f, 0.1f, false);
    state.Fade(1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(10.0f, state.GetFadeSpeed()) << "the running, faster fade stays";
    // The previous step was at 0.01, so 0.05 s pass: 0.05 * 10 = 0.5.
    playing.Update(0.06);
    EXPECT_NEAR(0.5f, state.GetWeight(), 1e-4f);
}

TEST(AnimationState, OnceStateFadesOutOverItsLastPartAndStops)
{
    ScopedClip clip = MakeTimedClip("Once", 1.0f, AnimationState::kWrapOnce);
    PlayingState playing(*clip, AnimationState::kWrapOnce);
    AnimationState& state = playing.state;
    // The fade-out begins at 1.0 - 0.3 = 0.7 s, which the steps at 0.65 and 0.75 bracket.
    state.SetFadeOutLength(0.3f);
    EXPECT_FALSE(playing.Update(0.65));
    EXPECT_FALSE(state.IsFading());
    EXPECT_EQ(1.0f, state.GetWeight());
    EXPECT_FALSE(playing.Update(0.75));
    EXPECT_TRUE(state.IsFading()) << "past 0.7 s the fade-out runs";
    EXPECT_LT(state.GetWeight(), 1.0f);
    bool stopped = false;
    // The bound is slightly above 1.0 because repeated adding of 0.05 may overshoot it by
    // rounding, and the step at the clip's end must still run.
    for (double t = 0.8; t <= 1.0001 && !stopped; t += 0.05)
        stopped = playing.Update(t);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(0.0f, state.GetWeight());
}

TEST(AnimationState, StopKeepsTheWeightAndMarksAPlayingCloneForDeletion)
{
    ScopedClip clip = MakeTimedClip("Clip", 1.0f);
    PlayingState playing(*clip, AnimationState::kWrapLoop);
    playing.state.SetWeight(0.4f);
    playing.Update(0.5);
    // Stopping rewinds the time but leaves the weight at 0.4. This state was never told to be
    // destroyed when stopped, so it isn't up for deletion.
    playing.state.Stop();
    EXPECT_EQ(0.4f, playing.state.GetWeight());
    EXPECT_EQ(0.0, playing.state.GetTime());
    EXPECT_FALSE(playing.state.ShouldDelete());

    AnimationState clone;
    clone.Init("Clip - Queued Clone", clip.get(), 0.0, AnimationState::kWrapLoop, true);
    clone.SetDestroyWhenStopped();
    clone.Stop();
    EXPECT_FALSE(clone.ShouldDelete()) << "a clone that never played";
    // Stopping marks the clone only if it was enabled beforehand, so one still waiting in a queue
    // survives a Stop().
    clone.SetEnabled(true, 0.0);
    clone.Stop();
    EXPECT_TRUE(clone.ShouldDelete());
}

TEST(AnimationState, EnablingDoesNotJumpOverTheTimeSpentDisabled)
{
    ScopedClip clip = MakeTimedClip("Clip", 10.0f);
    Node owner("Owner");
    AnimationState state;
    state.Init("Clip", clip.get(), 0.0, AnimationState::kWrapLoop, false);
    // Initialised at 0 but enabled at 5.0, so the update at 5.5 counts 0.5 s and not 5.5 s.
    state.SetEnabled(true, 5.0);
    state.UpdateAnimationState(5.5, *owner.transform);
    EXPECT_DOUBLE_EQ(0.5, state.GetTime());
}

TEST(AnimationState, EventsFireForwardBackwardAndAcrossLoops)
{
    EventRecorder recorder;
    ScopedClip clip = MakeTimedClip("Clip", 2.0f, AnimationState::kWrapLoop);
    AddEvent(*clip, 0.5f);
    AddEvent(*clip, 1.5f);
    {
        // The steps cover 0 to 0.6, 0.6 to 1.6, then 1.6 to 2.0 and 0 to 0.7, so the event at 0.5
        // fires twice.
        PlayingState playing(*clip, AnimationState::kWrapLoop);
        playing.Update(0.6);
        playing.Update(1.6);
        playing.Update(2.7); // over the loop's end, on to 0.7
        EXPECT_EQ((std::vector<std::string>{"Ping@0.5", "Ping@1.5", "Ping@0.5"}), recorder.fired);
    }
    recorder.fired.clear();
    {
        PlayingState playing(*clip, AnimationState::kWrapLoop);
        playing.state.SetTime(1.9);
        playing.state.SetSpeed(-1.0f);
        playing.Update(1.0); // 1.9 back to 0.9
        // 1.7 s backward from 0.9 gives -0.8, which wraps to 1.2: the event at 0.5 is passed
        // before the start and the one at 1.5 after it.
        playing.Update(2.7); // back over the start, on to 1.2
        EXPECT_EQ((std::vector<std::string>{"Ping@1.5", "Ping@0.5", "Ping@1.5"}), recorder.fired);
    }
    recorder.fired.clear();
    {
        PlayingState playing(*clip, AnimationState::kWrapPingPong);
        playing.Update(1.0);
        // Time 3.0 folds back at 2.0 to 1.0, so the event at 1.5 is passed once in each direction.
        playing.Update(3.0); // forward to the end, then back to 1.0
        EXPECT_EQ((std::vector<std::string>{"Ping@0.5", "Ping@1.5", "Ping@1.5"}), recorder.fired);
        EXPECT_FLOAT_EQ(1.0f, playing.state.GetWrappedTime());
    }
}

TEST(AnimationState, HandlerThatReversesTheSpeedPlaysBackFromTheEvent)
{
    EventRecorder recorder;
    recorder.handler = [](AnimationEvent&, AnimationState& state) { state.SetSpeed(-1.0f); };
    ScopedClip clip = MakeTimedClip("Clip", 1.0f, AnimationState::kWrapOnce);
    AddEvent(*clip, 0.5f);
    PlayingState playing(*clip, AnimationState::kWrapOnce);
    // The step would reach 0.7, but the speed change at 0.5 ends it there and the remaining 0.2 s
    // are dropped.
    playing.Update(0.7);
    EXPECT_EQ(1u, recorder.fired.size());
    EXPECT_FLOAT_EQ(0.5f, playing.state.GetWrappedTime()) << "the time goes back to the event";
    EXPECT_DOUBLE_EQ(0.5, playing.state.GetTime());
    recorder.handler = nullptr;
    // 0.2 s after the last update at speed -1: 0.5 - 0.2 = 0.3. The step starts exactly on the
    // event, which must not count as passing it again.
    playing.Update(0.9);
    EXPECT_NEAR(0.3, playing.state.GetTime(), 1e-6);
    EXPECT_EQ(1u, recorder.fired.size()) << "the event is not fired again on the way back";
}
} // namespace
} // namespace Tarne
