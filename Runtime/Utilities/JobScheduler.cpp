#include "Runtime/Utilities/JobScheduler.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Thread.h"

#include <algorithm>
#include <vector>

namespace Tarne
{
namespace
{
JobScheduler* s_Scheduler = nullptr;

// Job arrays grow in steps of this many jobs, so that most groups never reallocate.
constexpr int kJobArrayStep = 256;

const char kInvalidGroupMessage[] = "Invalid job group ID";
} // namespace

struct JobInfo
{
    JobScheduler::JobFunction function;
    void* userData;
    void** result; // may be null
};

struct JobScheduler::JobGroup
{
    // -1 free; otherwise 1 for the owner plus one per submitted job that has not finished.
    std::atomic<int32_t> active{-1};
    // Workers that chose this group and have not yet left it; guarded by the group lock. A group
    // is reset only when this is 0, so no worker reads its jobs while they are replaced.
    int32_t workersInside = 0;
    std::atomic<int32_t> nextJob{0};   // next index to hand out; claimed by compare-and-swap
    std::atomic<int32_t> submitted{0}; // jobs [0, submitted) are written
    // Sized to the job count declared at BeginGroup; never resized while the group is begun.
    std::vector<JobInfo, StlAllocator<JobInfo, kMemDynamicArray>> jobs;
    Semaphore done; // signalled by whichever thread brings active to 0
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
    // A group that no worker is still leaving can be reset at once; prefer those.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int id = 0; id < m_GroupCount; ++id)
        {
            JobGroup& group = m_Groups[id];
            if (group.active.load() != -1 || (pass == 0 && group.workersInside != 0))
                continue;
            group.active.store(1);
            // Workers leave a group only under the lock.
            while (group.workersInside != 0)
            {
                m_GroupLock.Unlock();
                m_GroupLock.Lock();
            }
            group.nextJob.store(0);
            group.submitted.store(0);
            const int capacity = (jobCount + kJobArrayStep - 1) / kJobArrayStep * kJobArrayStep;
            group.jobs.reserve(static_cast<size_t>(capacity));
            group.jobs.resize(static_cast<size_t>(jobCount));
            m_GroupLock.Unlock();
            return id;
        }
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
    const int index = group.submitted.load();
    if (index >= static_cast<int>(group.jobs.size()))
    {
        ErrorAtLine("JobScheduler: more jobs submitted than the group was begun with", 206);
        return false;
    }

    if (m_WorkerCount == 0)
    {
        // Counted before it runs, so that a job submitting to its own group is bounded too.
        group.nextJob.store(index + 1);
        group.submitted.store(index + 1);
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }

    group.active.fetch_add(1);
    group.jobs[static_cast<size_t>(index)] = JobInfo{function, userData, result};
    // Publishes the job: takers read jobs below this count only.
    group.submitted.store(index + 1);
    WakeIdleWorkers(index + 1 - group.nextJob.load());
    return true;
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
        group.done.WaitForSignal();
    }
    group.active.fetch_sub(1);
}

bool JobScheduler::TakeJob(JobGroup& group, int& index)
{
    int next = group.nextJob.load();
    while (next < group.submitted.load())
    {
        if (group.nextJob.compare_exchange_weak(next, next + 1))
        {
            index = next;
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
        if (m_Groups[id].nextJob.load() < m_Groups[id].submitted.load())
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
    int current = -1;
    int index = 0;
    while (!m_Quit.load())
    {
        if (current != -1 && current == m_PreferredGroup.load() && TakeJob(m_Groups[current], index))
        {
            RunJob(m_Groups[current], index);
            continue;
        }

        m_GroupLock.Lock();
        if (current != -1)
            --m_Groups[current].workersInside;
        current = TakeJobFromAnyGroup(index);
        if (current != -1)
        {
            ++m_Groups[current].workersInside;
            m_PreferredGroup.store(current);
        }
        m_GroupLock.Unlock();
        if (current != -1)
        {
            RunJob(m_Groups[current], index);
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
