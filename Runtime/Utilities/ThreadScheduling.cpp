/*
 * Keeps the process-wide table of scheduling calls, which starts as the system's and can be
 * swapped at run time, and maps priority levels to scheduling priorities with plain arithmetic on
 * the values passed in.
 */
#include "Runtime/Utilities/ThreadScheduling.h"

#include <atomic>

namespace Tarne
{
namespace
{
int SystemSetSchedParam(pthread_t thread, int policy, const sched_param* param)
{
    return pthread_setschedparam(thread, policy, param);
}

const ThreadSchedulingCalls s_SystemCalls = {
    &pthread_getschedparam,
    &SystemSetSchedParam,
    &sched_get_priority_min,
    &sched_get_priority_max,
};

std::atomic<const ThreadSchedulingCalls*> s_Calls{&s_SystemCalls};
} // namespace

const ThreadSchedulingCalls& SystemThreadSchedulingCalls()
{
    return s_SystemCalls;
}

const ThreadSchedulingCalls& GetThreadSchedulingCalls()
{
    return *s_Calls.load(std::memory_order_acquire);
}

void SetThreadSchedulingCalls(const ThreadSchedulingCalls* calls)
{
    // Release pairs with the acquire load in GetThreadSchedulingCalls: a thread that sees the new
    // pointer also sees the table's contents.
    s_Calls.store(calls != nullptr ? calls : &s_SystemCalls, std::memory_order_release);
}

int SchedulingPriorityForLevel(int level, int defaultPriority, int minimum, int maximum)
{
    switch (level)
    {
    case 4:
        return maximum;
    case 2:
        return defaultPriority;
    case 1:
        // Integer division drops the half: minimum 10 and default 21 give 10 + 11 / 2 = 15.
        return minimum + (defaultPriority - minimum) / 2;
    default:
        return minimum;
    }
}
} // namespace Tarne
