#pragma once
// A lock that costs two atomic operations when uncontended: the count says how many threads hold
// or want it, and only contended threads touch the semaphore. Not recursive.

#include "Runtime/Utilities/Semaphore.h"

#include <atomic>
#include <cstdint>

namespace Tarne
{
class LightweightLock
{
public:
    LightweightLock() = default;
    LightweightLock(const LightweightLock&) = delete;
    LightweightLock& operator=(const LightweightLock&) = delete;

    void Lock()
    {
        if (m_Count.fetch_add(1) + 1 != 1)
            m_Semaphore.WaitForSignal();
    }

    // Hands the lock to one waiter when there is one.
    void Unlock()
    {
        if (m_Count.fetch_sub(1) - 1 != 0)
            m_Semaphore.Signal();
    }

private:
    // Holder plus waiters; 0 when free.
    std::atomic<int32_t> m_Count{0};
    Semaphore m_Semaphore;
};
} // namespace Tarne
