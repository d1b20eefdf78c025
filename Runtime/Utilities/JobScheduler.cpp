#include "Runtime/Utilities/JobScheduler.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Thread.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Tarne
{
namespace
{
JobScheduler* s_Scheduler = nullptr;

// 1 to the worker count on a worker, 0 on every other thread: picks a thread's parallel share.
thread_local int t_WorkerIndex = 0;

// Job arrays grow in steps of this many jobs, so that most groups never reallocate.
constexpr int kJobArrayStep = 256;

const char kInvalidGroupMessage[] = "Invalid job group ID";

// The claim word packs the next job to hand out (low half) and the jobs submitted so far (high
// half), so that one compare-and-swap checks both: a taker that saw the word of an earlier batch
// of the same group can only succeed when the word is the same now, and then its job is one of
// this batch. Taking a job therefore needs no lock, and a group can be begun again as soon as its
// jobs have run.
constexpr uint64_t kSubmittedOne = uint64_t{1} << 32;

constexpr int32_t NextJob(uint64_t claim)
{
    return static_cast<int32_t>(claim & 0xFFFFFFFFu);
}

constexpr int32_t Submitted(uint64_t claim)
{
    return static_cast<int32_t>(claim >> 32);
}

constexpr uint64_t ClaimWord(int32_t next, int32_t submitted)
{
    return (uint64_t(uint32_t(submitted)) << 32) | uint32_t(next);
}

// How long a waiter whose jobs all run elsewhere keeps looking before it sleeps: the last jobs
// usually end within it. Idle workers do not spin: with no job queued they park at once, so a
// frame's CPU stays its work (spinning workers also take the cores of the threads that have work
// when the machine is busy or the process has fewer cores than workers).
constexpr auto kSpinTime = std::chrono::microseconds(100);

// Sleepers a submitter wakes itself: each costs it a system call, so every worker that takes a job
// with more left behind wakes the next one.
constexpr int32_t kWakesBySubmitter = 2;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Calls done() between short pauses for at most kSpinTime; true when it answered true.
template <typename Done>
bool SpinFor(Done done)
{
    constexpr int kPausesBetweenClockReads = 32;
    const auto end = std::chrono::steady_clock::now() + kSpinTime;
    do
    {
        for (int i = 0; i < kPausesBetweenClockReads; ++i)
        {
            if (done())
                return true;
            CpuRelax();
        }
    } while (std::chrono::steady_clock::now() < end);
    return done();
}
} // namespace

struct JobInfo
{
    JobScheduler::JobFunction function;
    void* userData;
    void** result; // may be null
};

// One thread's run of indices; the cursor passes the end as threads find the share done.
struct alignas(64) JobScheduler::ParallelShare
{
    std::atomic<int32_t> next{0};
    int32_t end = 0;
};

struct JobScheduler::ParallelWork
{
    IndexFunction function = nullptr;
    void* userData = nullptr;
    int32_t shareCount = 0;
    std::unique_ptr<ParallelShare[]> shares; // one per thread, made with the group
};

struct JobScheduler::JobGroup
{
    // The claim word is written by every taker: it has a cache line of its own, and so has the
    // count that every finished job decrements.
    alignas(64) std::atomic<uint64_t> claim{0}; // see ClaimWord; jobs below its submitted half are written
    // -1 free; otherwise 1 for the owner plus one per submitted job that has not finished.
    alignas(64) std::atomic<int32_t> active{-1};
    // Sized to the job count declared at BeginGroup; never resized while the group is begun.
    alignas(64) std::vector<JobInfo, StlAllocator<JobInfo, kMemDynamicArray>> jobs;
    Semaphore done; // signalled by whichever thread brings active to 0
    ParallelWork parallel; // the owner's ParallelFor, while it runs in this group
};

void JobScheduler::Create()
{
    if (s_Scheduler != nullptr)
        return;
    const int workers = std::min(SystemInfo::GetProcessorCount() - 1, kMaxWorkerCount);
    s_Scheduler = new JobScheduler(workers);
}

void JobScheduler::Destroy()
{
    delete s_Scheduler;
    s_Scheduler = nullptr;
}

JobScheduler* JobScheduler::Get()
{
    return s_Scheduler;
}

JobScheduler::JobScheduler(int workerCount)
    : m_Groups(new JobGroup[kGroupCount]), m_WorkerCount(std::clamp(workerCount, 0, kMaxWorkerCount))
{
    if (m_WorkerCount == 0)
        return;
    for (int id = 0; id < kGroupCount; ++id)
        m_Groups[id].parallel.shares.reset(new ParallelShare[static_cast<size_t>(m_WorkerCount) + 1]);
    m_Workers.reset(new Thread[m_WorkerCount]);
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        m_Workers[i].SetName("TarneWorker");
        m_Workers[i].Run(&JobScheduler::WorkerEntry, this, 0, -1);
    }
}

JobScheduler::~JobScheduler()
{
    if (m_WorkerCount == 0)
        return;
    m_Quit.store(true);
    for (int i = 0; i < m_WorkerCount; ++i)
        m_WakeSemaphore.Signal();
    for (int i = 0; i < m_WorkerCount; ++i)
        m_Workers[i].WaitForExit(true);
}

int JobScheduler::BeginGroup(int jobCount)
{
    jobCount = std::max(jobCount, 0);
    m_GroupLock.Lock();
    for (int id = 0; id < m_GroupCount; ++id)
    {
        JobGroup& group = m_Groups[id];
        if (group.active.load() != -1)
            continue;
        group.active.store(1);
        m_GroupLock.Unlock();
        // Every job of the group's last batch has been taken, so takers leave the word alone
        // until the first job of this batch is published.
        group.claim.store(0);
        const int capacity = (jobCount + kJobArrayStep - 1) / kJobArrayStep * kJobArrayStep;
        group.jobs.reserve(static_cast<size_t>(capacity));
        group.jobs.resize(static_cast<size_t>(jobCount));
        return id;
    }
    m_GroupLock.Unlock();
    ErrorAtLine("JobScheduler: too many job groups", 235);
    return -1;
}

bool JobScheduler::IsBegunGroup(int groupID) const
{
    return groupID >= 0 && groupID < m_GroupCount && m_Groups[groupID].active.load() >= 0;
}

bool JobScheduler::SubmitJob(int groupID, JobFunction function, void* userData, void** result)
{
    if (!IsBegunGroup(groupID))
    {
        ErrorAtLine(kInvalidGroupMessage, 206);
        return false;
    }
    JobGroup& group = m_Groups[groupID];
    // Only the group's owner submits, so this count does not move under us.
    const int index = Submitted(group.claim.load());
    if (index >= static_cast<int>(group.jobs.size()))
    {
        ErrorAtLine("JobScheduler: more jobs submitted than the group was begun with", 206);
        return false;
    }

    if (m_WorkerCount == 0)
    {
        // Counted before it runs, so that a job submitting to its own group is bounded too.
        group.claim.store(ClaimWord(index + 1, index + 1));
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }

    Publish(group, index, 1, JobInfo{function, userData, result});
    return true;
}

void JobScheduler::Publish(JobGroup& group, int first, int count, const JobInfo& job)
{
    group.active.fetch_add(count);
    for (int i = first; i < first + count; ++i)
        group.jobs[static_cast<size_t>(i)] = job;
    // Publishes the jobs: takers read jobs below the submitted count only.
    const uint64_t added = kSubmittedOne * uint64_t(count);
    const uint64_t claim = group.claim.fetch_add(added) + added;
    WakeIdleWorkers(std::min(Submitted(claim) - NextJob(claim), kWakesBySubmitter));
}

void JobScheduler::WaitForGroup(int groupID)
{
    if (!IsBegunGroup(groupID))
    {
        ErrorAtLine(kInvalidGroupMessage, 285);
        return;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.active.fetch_sub(1) - 1 != 0)
    {
        m_PreferredGroup.store(groupID);
        int index;
        while (TakeJob(group, index))
            RunJob(group, index);
        // The last jobs are running elsewhere and usually end within the spin; the signal of
        // the thread that ends the last one is consumed either way.
        SpinFor([&group] { return group.active.load(std::memory_order_acquire) == 0; });
        group.done.WaitForSignal();
    }
    group.active.fetch_sub(1);
}

void JobScheduler::ParallelFor(int count, IndexFunction function, void* userData)
{
    const int shareCount = std::min(count, m_WorkerCount + 1);
    const int group = shareCount > 1 ? BeginGroup(shareCount) : -1;
    if (group == -1)
    {
        for (int i = 0; i < count; ++i)
            function(userData, i);
        return;
    }
    ParallelWork& work = m_Groups[group].parallel;
    work.function = function;
    work.userData = userData;
    work.shareCount = shareCount;
    for (int s = 0; s < shareCount; ++s)
    {
        work.shares[s].next.store(static_cast<int32_t>(int64_t(count) * s / shareCount), std::memory_order_relaxed);
        work.shares[s].end = static_cast<int32_t>(int64_t(count) * (s + 1) / shareCount);
    }
    // One job per share; whichever thread runs a job starts on its own share, so all of them
    // are published at once and their order does not matter.
    Publish(m_Groups[group], 0, shareCount, JobInfo{&RunParallelShares, &work, nullptr});
    WaitForGroup(group);
}

void* JobScheduler::RunParallelShares(void* data)
{
    ParallelWork& work = *static_cast<ParallelWork*>(data);
    const int home = t_WorkerIndex % work.shareCount;
    for (int k = 0; k < work.shareCount; ++k)
    {
        ParallelShare& share = work.shares[(home + k) % work.shareCount];
        // Relaxed: the group's publication ordered the cursors before any job could run.
        for (int32_t i; (i = share.next.fetch_add(1, std::memory_order_relaxed)) < share.end;)
            work.function(work.userData, i);
    }
    return nullptr;
}

bool JobScheduler::TakeJob(JobGroup& group, int& index)
{
    uint64_t claim = group.claim.load();
    while (NextJob(claim) < Submitted(claim))
    {
        if (group.claim.compare_exchange_weak(claim, claim + 1))
        {
            index = NextJob(claim);
            return true;
        }
    }
    return false;
}

void JobScheduler::RunJob(JobGroup& group, int index)
{
    const JobInfo job = group.jobs[static_cast<size_t>(index)];
    void* value = job.function(job.userData);
    if (job.result != nullptr)
        *job.result = value;
    // The full-barrier decrement publishes the result before the waiter can see the count drop.
    if (group.active.fetch_sub(1) - 1 == 0)
        group.done.Signal();
}

int JobScheduler::TakeJobFromAnyGroup(int& index)
{
    const int preferred = m_PreferredGroup.load();
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int id = (preferred + i) % m_GroupCount;
        if (TakeJob(m_Groups[id], index))
            return id;
    }
    return -1;
}

bool JobScheduler::AnyJobPending() const
{
    for (int id = 0; id < m_GroupCount; ++id)
    {
        const uint64_t claim = m_Groups[id].claim.load();
        if (NextJob(claim) < Submitted(claim))
            return true;
    }
    return false;
}

void JobScheduler::WakeIdleWorkers(int count)
{
    for (int i = 0; i < count && m_IdleWorkers.load() > 0; ++i)
    {
        if (m_IdleWorkers.fetch_sub(1) - 1 < 0)
        {
            m_IdleWorkers.fetch_add(1);
            return;
        }
        m_WakeSemaphore.Signal();
    }
}

int32_t JobScheduler::WorkerEntry(void* scheduler)
{
    static_cast<JobScheduler*>(scheduler)->WorkerLoop();
    return 0;
}

void JobScheduler::WorkerLoop()
{
    t_WorkerIndex = m_NextWorkerIndex.fetch_add(1);
    int index = 0;
    while (!m_Quit.load())
    {
        const int group = TakeJobFromAnyGroup(index);
        if (group != -1)
        {
            // Written only when it changes: every worker reads it before each job.
            if (m_PreferredGroup.load(std::memory_order_relaxed) != group)
                m_PreferredGroup.store(group, std::memory_order_relaxed);
            // Jobs left behind this one: the next sleeper is woken from here, not by the submitter.
            const uint64_t claim = m_Groups[group].claim.load(std::memory_order_relaxed);
            if (NextJob(claim) < Submitted(claim))
                WakeIdleWorkers(1);
            RunJob(m_Groups[group], index);
            continue;
        }

        // Count ourselves idle before looking once more: a job submitted after the look above
        // either is seen here or its submitter sees us idle and signals.
        m_IdleWorkers.fetch_add(1);
        if (AnyJobPending())
        {
            int idle = m_IdleWorkers.load();
            while (idle > 0 && !m_IdleWorkers.compare_exchange_weak(idle, idle - 1))
            {
            }
            if (idle > 0)
                continue;
            // A submitter already took our count; its signal is on the way.
        }
        m_WakeSemaphore.WaitForSignal();
    }
}
} // namespace Tarne
