#pragma once
// The scheduling calls a Thread makes, behind a seam: on this platform the default policy's
// priority range is often empty (minimum = maximum = 0), so tests install their own calls to see
// the level mapping at work.

#include <pthread.h>
#include <sched.h>

namespace Tarne
{
struct ThreadSchedulingCalls
{
    // Same contracts as the POSIX calls of the same names: 0 on success, otherwise an error number.
    int (*getSchedParam)(pthread_t thread, int* policy, sched_param* param);
    int (*setSchedParam)(pthread_t thread, int policy, const sched_param* param);
    int (*priorityMin)(int policy);
    int (*priorityMax)(int policy);
};

// The system's calls.
const ThreadSchedulingCalls& SystemThreadSchedulingCalls();
const ThreadSchedulingCalls& GetThreadSchedulingCalls();
// Null restores the system's calls. The table must outlive its use.
void SetThreadSchedulingCalls(const ThreadSchedulingCalls* calls);

// Scheduling priority for a thread priority level: 4 the maximum, 2 the thread's own priority
// from its creation, 1 halfway from the minimum to that, anything else the minimum.
int SchedulingPriorityForLevel(int level, int defaultPriority, int minimum, int maximum);
} // namespace Tarne
