#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TimeSource.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
using TestSupport::TestObject;
using Manager = DelayedCallManager;

struct FakeClock : TimeSource
{
    double GetCurTime() const override { return time; }
    int GetFrameCount() const override { return frame; }
    double time = 100.0;
    int frame = 1;
};

class DelayedCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTimeSource(&clock);
        s_Log.clear();
        s_Cleanups.clear();
        manager = CreateObject<DelayedCallManager>();
        GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, manager);
        owner = CreateObject<TestObject>();
    }
    void TearDown() override
    {
        Object::DestroyAndUnregister(owner);
        Object::DestroyAndUnregister(manager);
        SetTimeSource(nullptr);
    }

    // The user data is the call's name; the log records each run.
    static void Run(Object*, void* userData) { s_Log.push_back(static_cast<const char*>(userData)); }
    static void Cleanup(void* userData) { s_Cleanups.push_back(static_cast<const char*>(userData)); }
    void Call(const char* name, float delay, int mode, float repeat = 0.0f, Object* object = nullptr)
    {
        manager->CallDelayed(&Run, object != nullptr ? object : owner, delay, const_cast<char*>(name), repeat,
                             &Cleanup, mode);
    }

    static inline std::vector<std::string> s_Log;
    static inline std::vector<std::string> s_Cleanups;
    FakeClock clock;
    DelayedCallManager* manager = nullptr;
    TestObject* owner = nullptr;
};

TEST_F(DelayedCalls, EqualTimesRunInTheOrderAdded)
{
    EXPECT_EQ(GetDelayedCallManager(), manager);
    Call("first", 1.0f, Manager::kAfterUpdate);
    Call("second", 1.0f, Manager::kAfterUpdate);
    Call("early", 0.5f, Manager::kAfterUpdate);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_TRUE(s_Log.empty()); // nothing due yet
    clock.time += 1.0;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"early", "first", "second"}));
    EXPECT_EQ(s_Cleanups, s_Log); // single calls clean up after running
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCalls, OnlyTheMatchingPhaseRunsACall)
{
    Call("fixed", 0.0f, Manager::kAfterFixedUpdate);
    Call("end", 0.0f, Manager::kEndOfFrame);
    manager->Update(Manager::kStartOfFrame);
    EXPECT_TRUE(s_Log.empty());
    manager->Update(Manager::kEndOfFrame);
    manager->Update(Manager::kAfterFixedUpdate);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"end", "fixed"}));
}

TEST_F(DelayedCalls, ACallAddedDuringAnUpdateRunsInALaterOne)
{
    // Added by a callback in the update after Update: it waits for the update after LateUpdate.
    struct Adder
    {
        static void Run(Object* o, void*)
        {
            s_Log.push_back("adder");
            GetDelayedCallManager()->CallDelayed(&DelayedCalls::Run, o, 0.0f, const_cast<char*>("added"), 0.0f,
                                                 nullptr, Manager::kAfterFixedUpdate | Manager::kAfterUpdate);
        }
    };
    manager->CallDelayed(&Adder::Run, owner, 0.0f, nullptr, 0.0f, nullptr, Manager::kAfterUpdate);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"adder"}));
    manager->Update(Manager::kAfterUpdate); // after LateUpdate, same frame
    EXPECT_EQ(s_Log, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(DelayedCalls, NextFrameCallsWaitForTheFrameEvenWhenDue)
{
    Call("nextFrame", 0.0f, Manager::kAfterUpdate | Manager::kWaitForNextFrame);
    manager->Update(Manager::kAfterUpdate);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_TRUE(s_Log.empty());
    ++clock.frame;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"nextFrame"}));
}

TEST_F(DelayedCalls, RepeatingCallOfADestroyedOwnerIsDroppedWithOneCleanup)
{
    TestObject* doomed = CreateObject<TestObject>();
    Call("repeat", 0.5f, Manager::kAfterUpdate, 0.5f, doomed);
    clock.time += 0.5;
    manager->Update(Manager::kAfterUpdate);
    clock.time += 0.5;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"repeat", "repeat"}));
    EXPECT_TRUE(s_Cleanups.empty());
    Object::DestroyAndUnregister(doomed);
    clock.time += 0.5;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 2u);
    EXPECT_EQ(s_Cleanups, std::vector<std::string>{"repeat"});
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCalls, ABacklogOfRepeatsIsBoundedPerUpdate)
{
    // Two repeating calls a thousand periods behind leapfrog each other in one walk: each re-run
    // sorts after the other's pending copy.
    Call("a", 0.01f, Manager::kAfterUpdate, 0.01f);
    Call("b", 0.01f, Manager::kAfterUpdate, 0.01f);
    clock.time += 10.0;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 2u * Manager::kMaxRepeatsPerUpdate);
    EXPECT_EQ(std::count(s_Log.begin(), s_Log.end(), "a"), Manager::kMaxRepeatsPerUpdate);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 4u * Manager::kMaxRepeatsPerUpdate);
}

TEST_F(DelayedCalls, ARepeatingCallWithoutDelayRunsOncePerPeriod)
{
    Call("repeat", 0.0f, Manager::kAfterUpdate, 0.25f);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 1u);
    clock.time += 0.25;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 2u);
}

TEST_F(DelayedCalls, ANaNDelayOrRateCountsAsZeroAndHoldsNothingBack)
{
    Call("late", 1.0f, Manager::kAfterUpdate);
    Call("nan", std::nanf(""), Manager::kAfterUpdate, std::nanf(""));
    Call("now", 0.0f, Manager::kAfterUpdate);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ((std::vector<std::string>{"nan", "now"}), s_Log) << "both due at once, in the order added";
    clock.time += 1.0;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ((std::vector<std::string>{"nan", "now", "late"}), s_Log) << "the NaN call ran once, not repeating";
}

TEST_F(DelayedCalls, TinyRatesAtALateClockStillAdvance)
{
    clock.time = 1.0e6; // float32 steps are 0.0625 here
    Call("tiny", 0.001f, Manager::kAfterUpdate, 0.001f);
    clock.time += 0.0015;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 1u);
    // Its next time is later than now; a float time would have stayed due for ever.
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 1u);
    clock.time += 0.001;
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log.size(), 2u);
}

TEST_F(DelayedCalls, CancellingWithAPredicateRemovesOnlyItsMatches)
{
    Call("keep", 1.0f, Manager::kAfterUpdate);
    Call("drop", 1.0f, Manager::kAfterUpdate);
    Call("dropToo", 2.0f, Manager::kAfterUpdate);
    auto startsWithDrop = [](void* callData, void*) {
        return std::string(static_cast<const char*>(callData)).rfind("drop", 0) == 0;
    };
    manager->CancelCallDelayed(owner, &Run, startsWithDrop, nullptr);
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"drop", "dropToo"}));
    EXPECT_EQ(manager->GetCallCount(), 1u);
    manager->CancelCallDelayed2(owner, &Run, nullptr);
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCalls, ACallbackMayCancelTheNextCall)
{
    struct Canceller
    {
        static void Run(Object* o, void*)
        {
            s_Log.push_back("canceller");
            GetDelayedCallManager()->CancelCallDelayed(o, &DelayedCalls::Run, nullptr, nullptr);
        }
    };
    manager->CallDelayed(&Canceller::Run, owner, 0.0f, nullptr, 0.0f, nullptr, Manager::kAfterUpdate);
    Call("victim", 0.0f, Manager::kAfterUpdate);
    manager->Update(Manager::kAfterUpdate);
    EXPECT_EQ(s_Log, std::vector<std::string>{"canceller"});
    EXPECT_EQ(s_Cleanups, std::vector<std::string>{"victim"});
}

TEST_F(DelayedCalls, DestroyingTheManagerRunsEveryPendingCleanupOnce)
{
    Call("a", 5.0f, Manager::kAfterUpdate);
    Call("b", 1.0f, Manager::kEndOfFrame, 1.0f);
    Object::DestroyAndUnregister(manager);
    EXPECT_EQ(GetManagerContext().FindManager(ManagerContext::kDelayedCallManager), nullptr);
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"b", "a"}));
    manager = nullptr;
}
} // namespace
} // namespace Tarne
