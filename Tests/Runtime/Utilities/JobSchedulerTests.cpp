/*
 * Drives the job scheduler with zero, one and four workers, since without workers a job runs
 * inside SubmitJob and otherwise on a worker or a waiting thread. A batch follows one order:
 * BeginGroup with the number of jobs allowed, SubmitJob for each, then WaitForGroup, after which
 * results may be read and the group can be begun again. ParallelFor does the same for indexed
 * calls and returns when they are done. Job data lives in locals of the submitting function, so a
 * wait that returned early would leave jobs with dangling pointers. Scheduler and processor count
 * are global, and the fixture resets both after each test.
 */
#include "Runtime/Utilities/JobScheduler.h"

#include "Runtime/Utilities/PlatformServices.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ReportedError.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ReportedError;

// Expected errors are compared as whole text, including this path and the reported position, so
// moving the reporting code within the scheduler changes what these tests must expect.
constexpr const char* kJobSchedulerSource = "Runtime/Utilities/JobScheduler.cpp";

// Processor counts giving schedulers with 0, 1 and 4 workers.
constexpr int kProcessorCounts[] = {1, 2, 5};

class JobSchedulerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Destroy has to accept that no scheduler exists: the creation test has already destroyed
        // its own, and CreateFor calls Destroy before the first Create. The override is global and
        // would otherwise reach later tests.
        JobScheduler::Destroy();
        SystemInfo::SetProcessorCountOverride(0);
    }

    // The override is set before Create, which takes the worker count from the processor count.
    // The returned reference is good until the next CreateFor, which destroys the scheduler first.
    static JobScheduler& CreateFor(int processors)
    {
        JobScheduler::Destroy();
        SystemInfo::SetProcessorCountOverride(processors);
        JobScheduler::Create();
        return *JobScheduler::Get();
    }
};

void* Square(void* userData)
{
    // The number travels in the pointer value itself, so nothing is dereferenced or owned: 9 comes
    // back as 81.
    const intptr_t n = reinterpret_cast<intptr_t>(userData);
    return reinterpret_cast<void*>(n * n);
}

void* CountCall(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
    // A non-null value, so that a submission with a null result pointer has something to drop.
    return reinterpret_cast<void*>(intptr_t{-1});
}

TEST_F(JobSchedulerTest, CreateTakesOneWorkerPerProcessorBeyondTheFirstUpTo128)
{
    EXPECT_EQ(JobScheduler::Get(), nullptr);
    // 130 processors would give 129 workers without the cap of 128.
    const int cases[][2] = {{1, 0}, {2, 1}, {5, 4}, {130, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(CreateFor(c[0]).GetWorkerCount(), c[1]) << c[0] << " processors";
    JobScheduler::Destroy();
    EXPECT_EQ(JobScheduler::Get(), nullptr);
}

TEST_F(JobSchedulerTest, RunsEveryJobAndStoresResultsInReusedGroups)
{
    constexpr int kJobs = 600; // more than one step of the job array
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        // Six rounds with four groups force ids to be used again, so state left in a group by an
        // earlier round would show.
        for (int round = 0; round < 6; ++round)
        {
            // The vector gets its full size first, as the jobs hold pointers to its elements until
            // the wait returns.
            std::vector<void*> results(kJobs, nullptr);
            std::atomic<int> uncollected{0};
            const int group = scheduler.BeginGroup(kJobs + 1);
            ASSERT_GE(group, 0);
            for (int i = 0; i < kJobs; ++i)
                ASSERT_TRUE(scheduler.SubmitJob(group, &Square, reinterpret_cast<void*>(intptr_t{i}), &results[i]));
            // A null result pointer drops the value.
            ASSERT_TRUE(scheduler.SubmitJob(group, &CountCall, &uncollected, nullptr));
            scheduler.WaitForGroup(group);

            for (int i = 0; i < kJobs; ++i)
                ASSERT_EQ(reinterpret_cast<intptr_t>(results[i]), intptr_t{i} * i) << processors << " processors, job " << i;
            EXPECT_EQ(uncollected.load(), 1);
        }
    }
}

void* CountRun(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1, std::memory_order_relaxed);
    // Returning the argument lets the owner check that each result landed in the slot of its own
    // job.
    return userData;
}

TEST_F(JobSchedulerTest, BatchesFollowingEachOtherRunEveryJobExactlyOnce)
{
    // Two owners begin, fill and wait for small batches as fast as they can, so groups are begun
    // again while workers that found the last batch empty are still looking at them.
    JobScheduler& scheduler = CreateFor(5);
    constexpr int kRounds = 3000;
    constexpr int kMaxJobs = 4;
    // An ASSERT in here would leave just the lambda, so a failure goes into a flag, which also
    // ends the loop.
    auto owner = [&scheduler](int seed, bool& ok) {
        ok = true;
        for (int round = 0; round < kRounds && ok; ++round)
        {
            // Batch sizes cycle through 1 to 4, and the seed shifts the owners against each other:
            // in round 0 one submits 1 job and the other 2.
            const int jobs = 1 + (round + seed) % kMaxJobs;
            std::atomic<int> runs[kMaxJobs] = {};
            void* results[kMaxJobs] = {};
            const int group = scheduler.BeginGroup(jobs);
            for (int i = 0; i < jobs; ++i)
                scheduler.SubmitJob(group, &CountRun, &runs[i], &results[i]);
            scheduler.WaitForGroup(group);
            for (int i = 0; i < jobs; ++i)
                ok = ok && runs[i].load() == 1 && results[i] == &runs[i];
        }
    };
    bool firstOk = false, secondOk = false;
    std::thread second(owner, 1, std::ref(secondOk));
    owner(0, firstOk);
    // secondOk may be read once the thread is joined; an earlier read would race with its writes.
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
}

TEST_F(JobSchedulerTest, WithoutWorkersJobRunsAtSubmission)
{
    JobScheduler& scheduler = CreateFor(1);
    void* result = nullptr;
    const int group = scheduler.BeginGroup(1);
    ASSERT_TRUE(scheduler.SubmitJob(group, &Square, reinterpret_cast<void*>(intptr_t{9}), &result));
    // The result is there before any wait, because SubmitJob ran the job itself. WaitForGroup is
    // still what gives the group back.
    EXPECT_EQ(reinterpret_cast<intptr_t>(result), 81);
    scheduler.WaitForGroup(group);
}

// Two jobs that can only finish together: the first spins until the second has run. With a single
// thread taking jobs this never ends, so it shows that workers take jobs beside the waiting thread
// (and are woken for them).
struct Rendezvous
{
    std::atomic<bool> secondRan{false};
};

void* WaitForSecond(void* userData)
{
    // Yielding lets the thread with the other job run even when both share one processor core.
    while (!static_cast<Rendezvous*>(userData)->secondRan.load())
        sched_yield();
    return nullptr;
}

void* RunSecond(void* userData)
{
    static_cast<Rendezvous*>(userData)->secondRan.store(true);
    return nullptr;
}

TEST_F(JobSchedulerTest, WorkersRunJobsBesideTheWaitingThread)
{
    // One processor is left out: the first job would run inside SubmitJob and spin forever, as the
    // second could not be submitted.
    for (int processors : {2, 5})
    {
        JobScheduler& scheduler = CreateFor(processors);
        for (int round = 0; round < 50; ++round)
        {
            Rendezvous rendezvous;
            const int group = scheduler.BeginGroup(2);
            scheduler.SubmitJob(group, &WaitForSecond, &rendezvous, nullptr);
            scheduler.SubmitJob(group, &RunSecond, &rendezvous, nullptr);
            scheduler.WaitForGroup(group);
            ASSERT_TRUE(rendezvous.secondRan.load());
        }
    }
}

struct NestedWork
{
    std::atomic<int> innerRuns{0};
};

void* InnerJob(void* userData)
{
    static_cast<NestedWork*>(userData)->innerRuns.fetch_add(1);
    return nullptr;
}

void* OuterJob(void* userData)
{
    // Runs inside a job and takes a group of its own. With a single worker, the thread expected to
    // run the inner jobs may be the one waiting here, so WaitForGroup has to run jobs itself
    // instead of just blocking.
    JobScheduler& scheduler = *JobScheduler::Get();
    const int group = scheduler.BeginGroup(16);
    for (int i = 0; i < 16; ++i)
        scheduler.SubmitJob(group, &InnerJob, userData, nullptr);
    scheduler.WaitForGroup(group);
    return nullptr;
}

TEST_F(JobSchedulerTest, JobsMayWaitForGroupsOfTheirOwn)
{
    // One outer group and three inner ones stay within the four groups.
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        NestedWork work;
        const int group = scheduler.BeginGroup(3);
        for (int i = 0; i < 3; ++i)
            scheduler.SubmitJob(group, &OuterJob, &work, nullptr);
        scheduler.WaitForGroup(group);
        // 3 outer jobs with 16 inner ones each make 48.
        EXPECT_EQ(work.innerRuns.load(), 48) << processors << " processors";
    }
}

TEST_F(JobSchedulerTest, FifthGroupWithoutWaitingIsTooMany)
{
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        TestSupport::LogCapture capture;
        std::vector<int> groups;
        // Each group is begun for one job but gets none, and waiting for it still returns: a wait
        // covers the jobs submitted, not the number declared.
        for (int i = 0; i < JobScheduler::kGroupCount; ++i)
            groups.push_back(scheduler.BeginGroup(1));
        EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(capture.Text(), "");

        EXPECT_EQ(scheduler.BeginGroup(1), -1);
        EXPECT_EQ(capture.Text(), ReportedError("JobScheduler: too many job groups", kJobSchedulerSource, 235));

        scheduler.WaitForGroup(2);
        // The other three groups are still held, so 2 is the one id that can come back.
        EXPECT_EQ(scheduler.BeginGroup(1), 2) << "a waited group is free again";
        for (int group : groups)
            scheduler.WaitForGroup(group);
    }
}

TEST_F(JobSchedulerTest, UnknownGroupIdsAreRefusedWithoutRunningTheJob)
{
    // -1 is what a failed BeginGroup returns; group 1 exists but was never begun.
    const int ids[] = {-1, 4, 1000, 1, -7};
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        const int begun = scheduler.BeginGroup(1);
        ASSERT_EQ(begun, 0);
        for (int id : ids)
        {
            TestSupport::LogCapture capture;
            std::atomic<int> calls{0};
            EXPECT_FALSE(scheduler.SubmitJob(id, &CountCall, &calls, nullptr)) << id;
            EXPECT_EQ(capture.Text(), ReportedError("Invalid job group ID", kJobSchedulerSource, 206)) << id;
            EXPECT_EQ(calls.load(), 0) << id;

            // Clearing keeps the SubmitJob error out of the next comparison, which is with the
            // full captured text.
            capture.Clear();
            scheduler.WaitForGroup(id);
            EXPECT_EQ(capture.Text(), ReportedError("Invalid job group ID", kJobSchedulerSource, 285)) << id;
        }
        // The refusals left the begun group and the free ones intact.
        std::atomic<int> calls{0};
        // The group was begun for a single job, so this is accepted only if the refused
        // submissions did not use up its place.
        EXPECT_TRUE(scheduler.SubmitJob(begun, &CountCall, &calls, nullptr));
        scheduler.WaitForGroup(begun);
        EXPECT_EQ(calls.load(), 1);
        // A worker may still be leaving group 0, which then comes last.
        std::vector<int> all;
        // None of these groups is waited for; the next CreateFor or TearDown destroys the
        // scheduler while they are still open.
        for (int i = 0; i < JobScheduler::kGroupCount; ++i)
            all.push_back(scheduler.BeginGroup(0));
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST_F(JobSchedulerTest, MoreJobsThanDeclaredAreRefused)
{
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        std::atomic<int> calls{0};
        const int group = scheduler.BeginGroup(2);
        EXPECT_TRUE(scheduler.SubmitJob(group, &CountCall, &calls, nullptr));
        EXPECT_TRUE(scheduler.SubmitJob(group, &CountCall, &calls, nullptr));

        TestSupport::LogCapture capture;
        // The limit counts submissions, not jobs still pending: without workers the first two have
        // already finished when the third is refused.
        EXPECT_FALSE(scheduler.SubmitJob(group, &CountCall, &calls, nullptr));
        EXPECT_EQ(capture.Text(), ReportedError("JobScheduler: more jobs submitted than the group was begun with",
                                                kJobSchedulerSource, 206));
        scheduler.WaitForGroup(group);
        EXPECT_EQ(calls.load(), 2) << processors << " processors";

        // A group for zero jobs is valid: it gets an id, refuses the job, and its wait returns.
        const int empty = scheduler.BeginGroup(0);
        EXPECT_FALSE(scheduler.SubmitJob(empty, &CountCall, &calls, nullptr));
        scheduler.WaitForGroup(empty);
        EXPECT_EQ(calls.load(), 2);
    }
}
struct IndexCalls
{
    // Atomics can be neither copied nor moved, so the vector gets its size here and cannot grow
    // later.
    explicit IndexCalls(int count) : calls(static_cast<size_t>(count)), threads(static_cast<size_t>(count)) {}
    std::vector<std::atomic<int>> calls;
    std::vector<std::thread::id> threads;
    // Holds for zero indices too, since all_of is true on an empty range.
    bool AllOnce() const
    {
        return std::all_of(calls.begin(), calls.end(), [](const std::atomic<int>& c) { return c.load() == 1; });
    }
};

void CountIndex(void* userData, int index)
{
    auto& record = *static_cast<IndexCalls*>(userData);
    record.calls[static_cast<size_t>(index)].fetch_add(1);
    // A plain write is enough because each index has its own element and is called once; the ids
    // are read after ParallelFor has returned.
    record.threads[static_cast<size_t>(index)] = std::this_thread::get_id();
}

// Counts below, at and above the thread count, repeated so that shares are taken by whichever
// thread comes first; without workers every call is the caller's.
TEST_F(JobSchedulerTest, ParallelForCallsEveryIndexOnce)
{
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        for (int count : {0, 1, 3, 5, 6, 1000})
            for (int round = 0; round < 20; ++round)
            {
                IndexCalls record(count);
                // The record dies at the end of the round, so ParallelFor must not return before
                // its last call is done.
                scheduler.ParallelFor(count, &CountIndex, &record);
                ASSERT_TRUE(record.AllOnce()) << processors << " processors, " << count << " indices";
                if (processors == 1)
                {
                    for (const std::thread::id& thread : record.threads)
                        ASSERT_EQ(thread, std::this_thread::get_id());
                }
            }
    }
}

void NestedParallelFor(void* userData, int)
{
    IndexCalls record(40);
    JobScheduler::Get()->ParallelFor(40, &CountIndex, &record);
    // Counts complete inner loops, so the outer total of 3 means that all 3 * 40 = 120 inner calls
    // ran once each.
    if (record.AllOnce())
        static_cast<std::atomic<int>*>(userData)->fetch_add(1);
}

TEST_F(JobSchedulerTest, ParallelForMayRunInsideItsOwnCalls)
{
    // Three outer calls at a time and one group each within the four groups.
    for (int processors : kProcessorCounts)
    {
        JobScheduler& scheduler = CreateFor(processors);
        std::atomic<int> complete{0};
        scheduler.ParallelFor(3, &NestedParallelFor, &complete);
        EXPECT_EQ(complete.load(), 3) << processors << " processors";
    }
}

// Five calls that end only once all five have begun need every thread at once; the caller wakes
// two sleeping workers itself and the workers wake the rest.
struct Meeting
{
    std::atomic<int> arrived{0};
    std::atomic<bool> missed{false};
};

void MeetEveryone(void* userData, int)
{
    auto& meeting = *static_cast<Meeting*>(userData);
    // A call keeps its thread until five have arrived, so arrived can reach 5 in time only with
    // five different threads: the caller and four workers.
    meeting.arrived.fetch_add(1);
    // The deadline turns a worker that did not wake into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (meeting.arrived.load() < 5)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            meeting.missed.store(true);
            return;
        }
        sched_yield();
    }
}

TEST_F(JobSchedulerTest, ParallelForWakesEverySleepingWorker)
{
    JobScheduler& scheduler = CreateFor(5);
    for (int round = 0; round < 5; ++round)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // long past the spin: all asleep
        Meeting meeting;
        scheduler.ParallelFor(5, &MeetEveryone, &meeting);
        ASSERT_FALSE(meeting.missed.load()) << "round " << round << ": " << meeting.arrived.load() << " threads came";
    }
}
} // namespace
} // namespace Tarne
