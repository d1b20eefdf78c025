/*
 * Starts a POSIX thread, runs the caller's function on it between per-thread memory setup and
 * cleanup, and joins it. Run fills the object before creating the thread, Entry reads it on the
 * new thread, and WaitForExit takes back the handle. Two states are tracked apart: m_Running ends
 * with the function, while m_Thread stays set until the join, so a finished thread still has to be
 * waited for.
 */
#include "Runtime/Utilities/Thread.h"

#include "Runtime/Utilities/BlockingWait.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Runtime/Utilities/ThreadScheduling.h"

#include <cmath>
#include <type_traits>

namespace Tarne
{
static_assert(std::is_integral_v<pthread_t>, "a zero handle stands for 'no thread'");

Thread::~Thread()
{
    // The handle is tested too, because a thread whose function has returned is no longer running
    // but still needs its join.
    if (m_Running.load() || m_Thread != pthread_t{})
    {
        ErrorAtLine(Format("***Thread '%s' was not cleaned up!***", m_Name != nullptr ? m_Name : ""), 474);
        // The thread still uses this object until its function returns.
        WaitForExit(true);
    }
}

void* Thread::Entry(void* argument)
{
    Thread& thread = *static_cast<Thread*>(argument);
    MemoryManagerThreadInitialize();
    const int32_t result = thread.m_Function(thread.m_UserData);
    // Last use of the Thread object by this thread: after this store it may be destroyed.
    thread.m_Running.store(false);
    MemoryManagerThreadCleanup();
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

void Thread::Run(Function function, void* userData, size_t stackSize, int processor)
{
    // These fields are set before pthread_create because the new thread may read them at once.
    // Setting m_Running in Entry instead would let a caller see a just started thread as stopped.
    m_QuitRequested.store(false);
    m_UserData = userData;
    m_Function = function;
    m_Running.store(true);
    m_DefaultPriority = 0;

    pthread_attr_t attributes;
    pthread_attr_t* usedAttributes = nullptr;
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, stackSize);
        usedAttributes = &attributes;
    }
    const int created = pthread_create(&m_Thread, usedAttributes, &Thread::Entry, this);
    if (usedAttributes != nullptr)
        pthread_attr_destroy(usedAttributes);
    if (created != 0)
    {
        // No thread will clear the flag or be joined.
        m_Thread = pthread_t{};
        m_Running.store(false);
        ErrorAtLine(Format("Failed to create a thread (error:%d)", created), 0);
        return;
    }

    const ThreadSchedulingCalls& calls = GetThreadSchedulingCalls();
    int policy = 0;
    sched_param param{};
    // Read before any level is applied, so that a later return to kNormalPriority restores the
    // priority the thread was created with. If the query fails, the 0 set above stays.
    if (calls.getSchedParam(m_Thread, &policy, &param) == 0)
        m_DefaultPriority = param.sched_priority;

    m_Processor = processor;
    if (m_Priority != kNormalPriority)
        ApplyPriority(m_Priority);
}

void Thread::SetPriority(int priority)
{
    if (m_Running.load() && priority != m_Priority)
        ApplyPriority(priority);
    m_Priority = priority;
}

void Thread::ApplyPriority(int priority)
{
    const ThreadSchedulingCalls& calls = GetThreadSchedulingCalls();
    int policy = 0;
    sched_param param{};
    if (calls.getSchedParam(m_Thread, &policy, &param) != 0)
    {
        ErrorAtLine("pthread_getschedparam(m_Thread, &policy, &param)", 148);
        return;
    }
    param.sched_priority = SchedulingPriorityForLevel(priority, m_DefaultPriority, calls.priorityMin(policy),
                                                      calls.priorityMax(policy));
    if (calls.setSchedParam(m_Thread, policy, &param) != 0)
        ErrorAtLine("pthread_setschedparam(m_Thread, policy, &param)", 183);
}

void Thread::WaitForExit(bool signalQuit)
{
    // This only raises a flag; the join below lasts until the thread function notices it and
    // returns.
    if (m_Running.load() && signalQuit)
        m_QuitRequested.store(true);
    if (m_Thread != pthread_t{})
    {
        int joined;
        {
            BlockingWait wait;
            joined = pthread_join(m_Thread, nullptr);
        }
        if (joined != 0)
            ErrorAtLine(Format("Error joining threads: %d", joined), 530);
        // Zeroing the handle makes a second WaitForExit, or the destructor, skip the join; a
        // thread may be joined only once.
        m_Thread = pthread_t{};
    }
    // Entry clears the flag before the thread ends, so after a successful join it is already
    // false.
    if (m_Running.load())
        ErrorAtLine("Thread shouldn't be running anymore", 536);
    m_Running.store(false);
}

timespec Thread::SleepInterval(double seconds)
{
    const double whole = std::floor(seconds);
    timespec interval{};
    interval.tv_sec = static_cast<time_t>(whole);
    // The fraction is cut to whole microseconds, then scaled to nanoseconds: 1.25 gives tv_sec 1
    // and 250000 * 1000 = 250000000. As floor rounds down, the fraction is not negative even for
    // negative seconds.
    interval.tv_nsec = static_cast<long>((seconds - whole) * 1000000.0) * 1000;
    return interval;
}

void Thread::Sleep(double seconds)
{
    const timespec interval = SleepInterval(seconds);
    nanosleep(&interval, nullptr);
}
} // namespace Tarne
