#pragma once
// A fixed pool of "TarneWorker" threads running batches of independent jobs. A caller reserves a
// group, submits at most the number of jobs it declared, then waits; while it waits it runs the
// group's remaining jobs itself, so a scheduler without workers (one processor) still works: its
// jobs run at submission.
//
//     const int group = scheduler.BeginGroup(count);
//     for (...) scheduler.SubmitJob(group, &Job, data, &result);
//     scheduler.WaitForGroup(group);

#include "Runtime/Utilities/LightweightLock.h"
#include "Runtime/Utilities/Semaphore.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Tarne
{
class Thread;
struct JobInfo;

class JobScheduler
{
public:
    using JobFunction = void* (*)(void* userData);
    using IndexFunction = void (*)(void* userData, int index);

    static constexpr int kGroupCount = 4;
    static constexpr int kMaxWorkerCount = 128;

    // Workers: min(processor count - 1, 128).
    static void Create();
    static void Destroy();
    // Null before Create and after Destroy.
    static JobScheduler* Get();

    explicit JobScheduler(int workerCount);
    // Stops and joins the workers. Groups must have been waited for.
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // Reserves a free group for up to jobCount jobs; -1 (reported) when all groups are in use.
    int BeginGroup(int jobCount);
    // False (reported) for an id that is not a begun group or when the group already holds the
    // jobs it was begun with. result may be null; otherwise it receives the job's return value
    // before WaitForGroup returns.
    bool SubmitJob(int groupID, JobFunction function, void* userData, void** result);
    // Returns when every job of the group has run; the group is free again.
    void WaitForGroup(int groupID);

    // Calls function(userData, i) once for every i below count, on this thread and the workers,
    // and returns when every call has ended. Each thread starts on a share of the indices of its
    // own, the same share for the same count every call, so that the data of an index stays in
    // one processor's cache from one call to the next; a thread done with its share takes what
    // is left of the others'. Without workers, or without a free group, every call runs here.
    void ParallelFor(int count, IndexFunction function, void* userData);

    int GetWorkerCount() const { return m_WorkerCount; }

private:
    struct JobGroup;

    static int32_t WorkerEntry(void* scheduler);
    void WorkerLoop();
    struct ParallelShare;
    struct ParallelWork;

    bool IsBegunGroup(int groupID) const;
    static void* RunParallelShares(void* work);
    // Writes count copies of job from index first on and makes them takeable; the owner only.
    void Publish(JobGroup& group, int first, int count, const JobInfo& job);
    static bool TakeJob(JobGroup& group, int& index);
    static void RunJob(JobGroup& group, int index);
    // Group whose job was taken, trying the preferred one first; -1 when none has one.
    int TakeJobFromAnyGroup(int& index);
    bool AnyJobPending() const;
    void WakeIdleWorkers(int count);

    std::unique_ptr<JobGroup[]> m_Groups;
    int32_t m_GroupCount = kGroupCount;
    int32_t m_WorkerCount = 0;
    std::unique_ptr<Thread[]> m_Workers;
    std::atomic<bool> m_Quit{false};
    // Guards group reservation. Workers never take it: they claim jobs by compare-and-swap.
    LightweightLock m_GroupLock;
    Semaphore m_WakeSemaphore; // idle workers sleep here
    // Workers that have committed to sleep on the wake semaphore and not yet been signalled.
    std::atomic<int32_t> m_IdleWorkers{0};
    std::atomic<int32_t> m_PreferredGroup{0}; // group served last; workers try it first
    std::atomic<int32_t> m_NextWorkerIndex{1}; // handed to workers as they start
};
} // namespace Tarne
