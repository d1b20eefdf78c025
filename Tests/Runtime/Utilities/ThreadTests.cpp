/*
 * Checks the thread wrapper's start, join and quit signal, its report when a thread is not joined,
 * and how priority levels become scheduling priorities. Results written on a worker are read only
 * after WaitForExit, whose join makes them visible. The priority fixture replaces the scheduling
 * calls with recording fakes and keeps its thread blocked on a semaphore, so priorities can be
 * changed while it runs. A last test uses the system's own calls.
 */
#include "Runtime/Utilities/Thread.h"

#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/ThreadScheduling.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ReportedError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ReportedError;

// Source path that the expected error texts must name.
constexpr const char* kThreadSource = "Runtime/Utilities/Thread.cpp";

TEST(Thread, SleepSplitsWholeSecondsAndWholeMicroseconds)
{
    struct Case
    {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    };
    // The fraction is cut to whole microseconds: 0.0000004 s is 0.4 microseconds and gives 0, not
    // 400 nanoseconds.
    const Case cases[] = {
        {1.5, 1, 500000000}, {0.0000004, 0, 0}, {0.25, 0, 250000000}, {3.0, 3, 0}, {0.0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const timespec interval = Thread::SleepInterval(c.seconds);
        EXPECT_EQ(interval.tv_sec, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(interval.tv_nsec, c.nanoseconds) << c.seconds;
    }
}

// The defaults are the opposite of what the test expects, so a function that never ran can't pass
// unnoticed.
struct RunRecord
{
    void* seenUserData = nullptr;
    bool ranOnMainThread = true;
    ThreadID id{};
};

// Runs on the worker and writes without a lock; the test must not read the record before it has
// joined the thread.
int32_t RecordRun(void* userData)
{
    RunRecord& record = *static_cast<RunRecord*>(userData);
    record.seenUserData = userData;
    record.ranOnMainThread = CurrentThreadIsMainThread();
    record.id = Thread::GetCurrentThreadID();
    return 7;
}

TEST(Thread, RunsFunctionOnItsOwnThreadAndWaitForExitWithoutQuitJoins)
{
    RunRecord record;
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetPriority(), Thread::kNormalPriority);
    thread.Run(&RecordRun, &record);
    // Passing false only joins. The quit flag must stay clear, which is checked below.
    thread.WaitForExit(false);

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_EQ(record.seenUserData, &record);
    EXPECT_FALSE(record.ranOnMainThread);
    EXPECT_TRUE(CurrentThreadIsMainThread());
    // pthread_t is an opaque type, so identifiers are compared with pthread_equal and not with ==.
    EXPECT_FALSE(pthread_equal(record.id, Thread::GetCurrentThreadID()));
}

// Gets the Thread itself as user data and returns only after the quit signal; joining it with
// WaitForExit(false) would hang.
int32_t RunUntilQuit(void* userData)
{
    Thread& self = *static_cast<Thread*>(userData);
    while (!self.IsQuitSignaled())
        sched_yield();
    return 0;
}

TEST(Thread, WaitForExitWithQuitStopsAPollingThread)
{
    Thread thread;
    thread.Run(&RunUntilQuit, &thread, 256 * 1024);
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    // The flag is still set after the join, so it tells afterwards that the thread was asked to
    // quit.
    EXPECT_TRUE(thread.IsQuitSignaled());
}

int32_t ReturnAtOnce(void*)
{
    return 0;
}

TEST(Thread, DestroyingAnUnjoinedThreadReportsItsName)
{
    // The capture outlives the inner scopes, because the report comes from the Thread destructor
    // at their closing brace.
    TestSupport::LogCapture capture;
    {
        Thread thread;
        thread.SetName("TarneWorker");
        // The function has perhaps returned before the destructor runs. That doesn't matter: what
        // is reported is the missing join.
        thread.Run(&ReturnAtOnce, nullptr);
    }
    EXPECT_EQ(capture.Text(), ReportedError("***Thread 'TarneWorker' was not cleaned up!***", kThreadSource, 474));

    capture.Clear();
    {
        Thread joined;
        joined.Run(&ReturnAtOnce, nullptr);
        joined.WaitForExit(false);
        // A thread that was never run has nothing to join and must be destroyed silently.
        Thread neverStarted;
    }
    EXPECT_EQ(capture.Text(), "");
}

// Scheduling calls of a policy whose range is 15..47, for threads created at priority 31.
struct FakeScheduling
{
    // These are static because the scheduling calls are plain function pointers and carry no
    // object. They keep their values between tests, so SetUp resets them.
    static inline int getResult = 0;
    static inline int setResult = 0;
    static inline std::vector<int> setPriorities;

    static int Get(pthread_t, int* policy, sched_param* param)
    {
        *policy = SCHED_RR;
        param->sched_priority = 31;
        return getResult;
    }
    static int Set(pthread_t, int policy, const sched_param* param)
    {
        EXPECT_EQ(policy, SCHED_RR);
        setPriorities.push_back(param->sched_priority);
        return setResult;
    }
    static int Min(int) { return 15; }
    static int Max(int) { return 47; }
};

class ThreadPriority : public testing::Test
{
protected:
    void SetUp() override
    {
        FakeScheduling::getResult = 0;
        FakeScheduling::setResult = 0;
        FakeScheduling::setPriorities.clear();
        // The fakes must be in place before the thread starts, since Run can already apply a
        // priority.
        SetThreadSchedulingCalls(&s_Calls);
    }
    void TearDown() override
    {
        // The semaphore has to be signalled before the join, or WaitForExit would wait forever for
        // the blocked thread. The system's calls come back only after the join.
        if (m_Thread.IsRunning())
        {
            m_Release.Signal();
            m_Thread.WaitForExit(false);
        }
        SetThreadSchedulingCalls(nullptr);
    }

    void StartBlockedThread() { m_Thread.Run(&WaitForRelease, &m_Release); }

    static int32_t WaitForRelease(void* release)
    {
        static_cast<Semaphore*>(release)->WaitForSignal();
        return 0;
    }

    // Static, so the table whose address is handed out in SetUp outlives each fixture object.
    static constexpr ThreadSchedulingCalls s_Calls = {&FakeScheduling::Get, &FakeScheduling::Set,
                                                      &FakeScheduling::Min, &FakeScheduling::Max};
    // Declared before the thread, so it is destroyed after it.
    Semaphore m_Release;
    Thread m_Thread;
};

TEST_F(ThreadPriority, LevelsMapOntoThePolicyRangeAroundTheCreationPriority)
{
    StartBlockedThread();
    EXPECT_TRUE(FakeScheduling::setPriorities.empty());

    // With the range 15..47 and creation priority 31, level 0 gives the minimum 15, level 2 the
    // creation priority, level 4 the maximum 47, and level 1 the midpoint (15 + 31) / 2 = 23.
    struct Case
    {
        int level;
        int schedulingPriority;
    };
    // Each level differs from the one before, so each is applied.
    const Case cases[] = {{1, 23}, {4, 47}, {0, 15}, {3, 15}, {2, 31}};
    for (const Case& c : cases)
    {
        // Cleared for each level, so the comparison also proves that exactly one call was made.
        FakeScheduling::setPriorities.clear();
        m_Thread.SetPriority(c.level);
        EXPECT_EQ(m_Thread.GetPriority(), c.level);
        EXPECT_EQ(FakeScheduling::setPriorities, std::vector<int>{c.schedulingPriority}) << c.level;
    }

    FakeScheduling::setPriorities.clear();
    // The loop ended on level 2, so this asks for the level already in force.
    m_Thread.SetPriority(2);
    EXPECT_TRUE(FakeScheduling::setPriorities.empty()) << "unchanged level is not applied again";
}

TEST_F(ThreadPriority, LevelSetBeforeRunIsAppliedWhenTheThreadStarts)
{
    // Before Run there is no thread to schedule, so the level is only stored; Run then applies it.
    m_Thread.SetPriority(1);
    EXPECT_TRUE(FakeScheduling::setPriorities.empty());
    StartBlockedThread();
    EXPECT_EQ(FakeScheduling::setPriorities, std::vector<int>{23});
}

TEST_F(ThreadPriority, NormalLevelIsNotAppliedAtStart)
{
    // The thread already has the priority it was created with, so the normal level needs no call.
    StartBlockedThread();
    EXPECT_TRUE(FakeScheduling::setPriorities.empty());
}

TEST_F(ThreadPriority, FailedSchedulingCallsAreReportedAndTheLevelKept)
{
    StartBlockedThread();
    TestSupport::LogCapture capture;

    // The pthread calls return their error code instead of setting errno, and the fakes do the
    // same.
    FakeScheduling::setResult = EPERM;
    m_Thread.SetPriority(4);
    EXPECT_EQ(capture.Text(), ReportedError("pthread_setschedparam(m_Thread, policy, &param)", kThreadSource, 183));
    EXPECT_EQ(m_Thread.GetPriority(), 4);

    capture.Clear();
    FakeScheduling::getResult = ESRCH;
    m_Thread.SetPriority(0);
    EXPECT_EQ(capture.Text(), ReportedError("pthread_getschedparam(m_Thread, &policy, &param)", kThreadSource, 148));
    EXPECT_EQ(m_Thread.GetPriority(), 0);
    // The 47 comes from the first, failed attempt. When reading the parameters fails, no priority
    // is set at all, so level 0 adds no entry.
    EXPECT_EQ(FakeScheduling::setPriorities, std::vector<int>{47});
}

TEST(ThreadScheduling, SystemCallsAcceptTheMappedPriority)
{
    // The system's own range (often 0..0 for the default policy) must accept what the mapping
    // makes of it, or every SetPriority would report a failure.
    Semaphore release;
    Thread thread;
    TestSupport::LogCapture capture;
    thread.Run(
        [](void* r) -> int32_t {
            static_cast<Semaphore*>(r)->WaitForSignal();
            return 0;
        },
        &release);
    // Each level differs from the one before, so none is skipped as unchanged.
    for (int level : {1, 4, 0, 2})
        thread.SetPriority(level);
    release.Signal();
    thread.WaitForExit(false);
    EXPECT_EQ(capture.Text(), "");
}
} // namespace
} // namespace Tarne
