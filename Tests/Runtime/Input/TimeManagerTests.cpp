/*
 * Tests the time manager on a clock that moves only when a test says so, which makes each frame's
 * length exact. Update sets the frame clock from the platform time, subject to the time scale and
 * the smallest and largest step. StepFixedCycle is then called until it answers false, and moves
 * the fixed clock towards the frame clock. A reset makes the next two frames special, so most
 * tests pass those first. The remaining tests cover the limits on the settings, when set or
 * loaded, and their stored form.
 */
#include "Runtime/Input/TimeManager.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// In seconds. It is a global because the platform clock is installed as a plain function, which
// can't carry a pointer to the fixture.
double s_Now = 0.0;
double FakeClock() { return s_Now; }

// A time manager on a clock the test moves by hand, starting at 100 s since start-up.
class TimeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Now = 100.0;
        // Installed before the manager is built, since the manager takes its starting point from
        // the clock when created.
        TimeManager::SetPlatformClock(&FakeClock);
        time = std::make_unique<TimeManager>(kMemBaseObject, CreateNormal);
    }
    void TearDown() override
    {
        // The manager goes first, so it doesn't outlive the clock it was made with.
        time.reset();
        TimeManager::SetPlatformClock(nullptr);
    }
    // A frame that starts `seconds` after the previous one.
    void Frame(double seconds)
    {
        s_Now += seconds;
        time->Update();
    }
    int FixedStepsThisFrame()
    {
        int steps = 0;
        // Has no limit of its own: it ends only because each step brings the fixed clock closer to
        // the frame clock.
        while (time->StepFixedCycle())
            ++steps;
        return steps;
    }
    // Through the two frames after a reset: the first keeps 0, the second takes a nominal step.
    void PassResetFrames()
    {
        Frame(0.0);
        Frame(0.0);
    }

    std::unique_ptr<TimeManager> time;
};

TEST_F(TimeManagerTest, FirstFrameAfterResetKeepsZeroAndTheSecondTakesANominalStep)
{
    time->SetTimeScale(0.5f);
    Frame(1.0);
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_EQ(time->GetFrameCount(), 1);
    Frame(1.0);
    // The whole second that passed is ignored in favour of 0.02 * 0.5 = 0.01. The product is taken
    // in float before widening, so that it matches to the last digit.
    EXPECT_DOUBLE_EQ(time->GetCurTime(), static_cast<double>(0.02f * 0.5f));
    EXPECT_EQ(time->GetActiveTime().smoothingWeight, 0.0f);
    EXPECT_EQ(time->GetFrameCount(), 2);
    EXPECT_EQ(time->GetCacheFrameCount(), 2);
}

TEST_F(TimeManagerTest, ForcedFixedStepAfterResetRunsOnceWithoutAdvancingTheFixedClock)
{
    Frame(0.0);
    // The frame clock still stands at 0, so no step is due, yet one is run. The second call ends
    // the cycle and leaves the fixed step.
    EXPECT_TRUE(time->StepFixedCycle());
    EXPECT_TRUE(time->IsInFixedStep());
    EXPECT_EQ(time->GetFixedTime(), 0.0);
    EXPECT_FALSE(time->StepFixedCycle());
    EXPECT_FALSE(time->IsInFixedStep());
}

TEST_F(TimeManagerTest, AStallAdvancesByTheMaximumStepAndRunsItsFixedSteps)
{
    PassResetFrames();
    // Runs the steps already due, so that the count below comes from the stall alone.
    FixedStepsThisFrame();
    const double before = time->GetCurTime();
    const double fixedBefore = time->GetFixedTime();
    Frame(2.0);
    EXPECT_NEAR(time->GetCurTime() - before, static_cast<double>(0.33333334f), 1e-12);
    const int steps = FixedStepsThisFrame();
    // 0.33333334 / 0.02 is about 16.7, so it is 16 or 17 steps depending on the remainder left
    // from before.
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 17);
    // Each due step left the fixed clock no later than the frame clock.
    EXPECT_LE(time->GetFixedTime(), time->GetCurTime());
    EXPECT_NEAR(time->GetFixedTime() - fixedBefore, steps * 0.02, 1e-6);
}

TEST_F(TimeManagerTest, ScaleOneTakesThePlatformTimeExactly)
{
    PassResetFrames();
    const double before = time->GetCurTime();
    Frame(0.1);
    // Up to the rounding of subtracting the anchor from the platform time.
    EXPECT_NEAR(time->GetCurTime(), before + 0.1, 1e-12);
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), 10.0f);
}

TEST_F(TimeManagerTest, ScaleHalvesTheAdvanceAndZeroStopsTheClock)
{
    PassResetFrames();
    // Half of 0.1 s is 0.05. The tolerance is wider than at scale 1 because a scaled step goes
    // through float.
    time->SetTimeScale(0.5f);
    double before = time->GetCurTime();
    Frame(0.1);
    EXPECT_NEAR(time->GetCurTime() - before, 0.05, 1e-7);
    // A second scaled frame is measured from the re-anchored clock, not from the platform time.
    before = time->GetCurTime();
    Frame(0.1);
    EXPECT_NEAR(time->GetCurTime() - before, 0.05, 1e-7);

    time->SetTimeScale(0.0f);
    // Steps still due from earlier frames would otherwise be counted as steps of the stopped
    // clock.
    FixedStepsThisFrame();
    before = time->GetCurTime();
    for (int i = 0; i < 3; ++i)
    {
        Frame(0.1);
        EXPECT_EQ(time->GetCurTime(), before);
        EXPECT_EQ(FixedStepsThisFrame(), 0);
    }
    EXPECT_EQ(time->GetDeltaTime(), 0.0f);
    // With no time passing, the inverse is 1 and not infinity.
    EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, AFrameWithinTheMinimumStepStillAdvances)
{
    PassResetFrames();
    time->SetTimeScale(2.0f);
    const double before = time->GetCurTime();
    Frame(1e-7);
    // The frame is raised to the minimum step of 1e-5 s and then scaled by 2, which gives 2e-5.
    EXPECT_NEAR(time->GetCurTime() - before, 2e-5, 1e-9);
}

TEST_F(TimeManagerTest, SmoothedDeltaStartsAtTheDeltaAndMovesByAFifthOfTheChange)
{
    PassResetFrames();
    // The reset sets the smoothing weight back to 0, so the figures below don't depend on earlier
    // frames.
    time->RequestTimeReset();
    Frame(0.0); // nominal step, smoothing restarts
    Frame(0.1);
    EXPECT_FLOAT_EQ(time->GetSmoothDeltaTime(), 0.1f); // weight 0.2, k 1
    // The weight moves a fifth of the way to 1 each frame: 0.2, then 0.2 + 0.2 * 0.8 = 0.36. The
    // new delta counts for 0.2 / 0.36, about 0.556, so the result is about 0.156.
    Frame(0.2);
    // weight 0.36, k = 0.2 / 0.36
    const float k = 0.2f / 0.36f;
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.2f * k + (1.0f - k) * 0.1f, 1e-6);
}

TEST_F(TimeManagerTest, LevelLoadRebasesTheTimeSinceLevelLoad)
{
    PassResetFrames();
    Frame(0.25);
    EXPECT_GT(time->GetTimeSinceLevelLoad(), 0.25f);
    // Loading a level also starts the two special frames again: the first leaves the time at 0,
    // and the second adds the nominal 0.02 and not the 0.1 that passed. A long load therefore
    // doesn't show up as a jump.
    time->DidLoadLevel();
    Frame(0.1);
    EXPECT_EQ(time->GetTimeSinceLevelLoad(), 0.0f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(time->GetTimeSinceLevelLoad(), 0.02f);
}

TEST_F(TimeManagerTest, RealtimeSinceStartupCountsFromTheLastReset)
{
    s_Now += 3.5;
    // Read straight from the platform clock; no Update is needed in between.
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup(), 3.5);
    time->ResetTime();
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup(), 0.0);
}

TEST_F(TimeManagerTest, InstallsItselfAsTheDelayedCallClock)
{
    EXPECT_EQ(GetTimeSource(), time.get());
    // The destructor takes the manager out again, so nobody is left with a pointer to a dead
    // clock.
    time.reset();
    EXPECT_EQ(GetTimeSource(), nullptr);
}

TEST_F(TimeManagerTest, TimeScaleOutsideItsRangeIsRefusedWithTheMessage)
{
    const struct
    {
        float value;
        bool accepted;
    } cases[] = {
        {99.9f, true},  {0.0f, true},   {0.01f, true},  {1.5f, true},
        {100.0f, false}, {250.0f, false}, {-1.0f, false}, {0.005f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases)
    {
        // Sets a known scale before the log is captured, so a refused value shows up as 3 being
        // kept.
        time->SetTimeScale(3.0f);
        LogCapture log;
        time->SetTimeScale(c.value);
        if (c.accepted)
        {
            EXPECT_EQ(time->GetTimeScale(), c.value) << c.value;
            EXPECT_TRUE(log.Text().empty()) << c.value;
        }
        else
        {
            EXPECT_EQ(time->GetTimeScale(), 3.0f) << c.value;
            EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0.01 and 100.")) << c.value;
        }
    }
}

TEST_F(TimeManagerTest, FixedTimestepIsLimitedAndRaisesTheMaximumStep)
{
    const struct
    {
        float value;
        float stored;
        float maximum;
    } cases[] = {
        {0.0f, 1e-4f, 0.33333334f},
        {20.0f, 10.0f, 10.0f},
        {0.5f, 0.5f, 0.5f},
        {0.01f, 0.01f, 0.33333334f},
    };
    for (const auto& c : cases)
    {
        // Through the setter.
        TimeManager set(kMemBaseObject, CreateNormal);
        set.SetFixedDeltaTime(c.value);
        EXPECT_EQ(set.GetFixedDeltaTime(), c.stored) << c.value;
        EXPECT_EQ(set.GetMaximumDeltaTime(), c.maximum) << c.value;

        // Through a stored value, the consistency check and the wake-up.
        TimeManager loaded(kMemBaseObject, CreateNormal);
        ByteBuilder stored;
        // Stored in the order fixed step, maximum step, time scale.
        stored.Float(c.value).Float(0.33333334f).Float(1.0f);
        ASSERT_TRUE(ReadObjectBytes(loaded, stored.bytes));
        loaded.CheckConsistency();
        loaded.AwakeFromLoad(0);
        EXPECT_EQ(loaded.GetFixedDeltaTime(), c.stored) << c.value;
        EXPECT_EQ(loaded.GetMaximumDeltaTime(), c.maximum) << c.value;
    }
}

TEST_F(TimeManagerTest, StoredSettingsThatWouldStallTheFixedLoopAreLimitedOnLoad)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float fixed, maximum, scale;
        float storedFixed, storedMaximum, storedScale;
    } cases[] = {
        {nan, 0.33333334f, 1.0f, 1e-4f, 0.33333334f, 1.0f},
        {0.0f, 0.33333334f, 1.0f, 1e-4f, 0.33333334f, 1.0f},
        {-0.02f, 0.33333334f, 1.0f, 1e-4f, 0.33333334f, 1.0f},
        {0.02f, nan, 1.0f, 0.02f, 0.33333334f, 1.0f},
        {0.02f, 0.33333334f, nan, 0.02f, 0.33333334f, 1.0f},
        {0.02f, 0.33333334f, inf, 0.02f, 0.33333334f, 1.0f},
        {0.02f, 0.33333334f, -1.0f, 0.02f, 0.33333334f, 1.0f},
    };
    for (const auto& c : cases)
    {
        TimeManager loaded(kMemBaseObject, CreateNormal);
        ByteBuilder stored;
        stored.Float(c.fixed).Float(c.maximum).Float(c.scale);
        ASSERT_TRUE(ReadObjectBytes(loaded, stored.bytes));
        // Loading wakes the manager; the consistency check is not part of it.
        loaded.AwakeFromLoad(0);
        EXPECT_EQ(loaded.GetFixedDeltaTime(), c.storedFixed) << c.fixed << " " << c.maximum << " " << c.scale;
        EXPECT_EQ(loaded.GetMaximumDeltaTime(), c.storedMaximum) << c.fixed << " " << c.maximum << " " << c.scale;
        EXPECT_EQ(loaded.GetTimeScale(), c.storedScale) << c.fixed << " " << c.maximum << " " << c.scale;

        // The frames after a reset and a stall each end their fixed-step loop.
        loaded.ResetTime();
        // Two frames to get past the reset, then a stall cut to the maximum step, then an ordinary
        // frame.
        for (double stall : {0.0, 0.0, 2.0, 0.016})
        {
            s_Now += stall;
            loaded.Update();
            int steps = 0;
            // The bound keeps a faulty loop from hanging the test. Even a step of 1e-4 needs only
            // about 3,300 rounds for the largest frame, far below it.
            while (steps < 100000 && loaded.StepFixedCycle())
                ++steps;
            EXPECT_LT(steps, 100000) << c.fixed << " " << c.maximum << " " << c.scale;
        }
    }
}

TEST_F(TimeManagerTest, StoresItsThreeSettingsAsAlignedFloats)
{
    // Defaults: 0.02, 0.33333334, 1.
    ByteBuilder golden;
    golden.Float(0.02f).Float(0.33333334f).Float(1.0f);
    EXPECT_EQ(WriteObjectBytes(*time), golden.bytes);

    ByteBuilder stored;
    // All three lie within the limits, so waking up leaves them alone and the same bytes are
    // written back.
    stored.Float(0.05f).Float(0.5f).Float(0.25f);
    TimeManager loaded(kMemBaseObject, CreateNormal);
    ASSERT_TRUE(ReadObjectBytes(loaded, stored.bytes));
    loaded.AwakeFromLoad(0);
    EXPECT_EQ(loaded.GetFixedDeltaTime(), 0.05f);
    EXPECT_EQ(loaded.GetMaximumDeltaTime(), 0.5f);
    EXPECT_EQ(loaded.GetTimeScale(), 0.25f);
    EXPECT_EQ(WriteObjectBytes(loaded), stored.bytes);

    const TypeTree base = BuildTypeTree(*time);
    EXPECT_EQ(base.m_Name, "Base");
    EXPECT_EQ(base.m_Type, "TimeManager");
    // These are the names under which the settings are stored, spaces included, so changing one
    // breaks the match with existing data.
    EXPECT_EQ(ChildNames(base), (std::vector<std::string>{"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"}));
    for (const TypeTree& field : base.m_Children)
    {
        EXPECT_EQ(field.m_Type, "float");
        EXPECT_EQ(field.m_ByteSize, 4);
        EXPECT_EQ(field.m_MetaFlag & 0x800u, 0x800u);
        EXPECT_NE(field.m_MetaFlag & MetaFlagAlignAfter, 0u);
    }
}

TEST(SafeInverse, IsOneAtOrBelowTheMinimumStep)
{
    EXPECT_EQ(SafeInverse(0.5f), 2.0f);
    // The limit itself counts as too small. Just above it the true inverse would be near 100,000;
    // here and below, negative values included, the answer is 1.
    EXPECT_EQ(SafeInverse(1e-5f), 1.0f);
    EXPECT_EQ(SafeInverse(0.0f), 1.0f);
    EXPECT_EQ(SafeInverse(-2.0f), 1.0f);
}
} // namespace
} // namespace Tarne
