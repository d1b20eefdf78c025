#pragma once
// Counting semaphore starting at 0. Waiters are woken in the order the system chooses; callers of
// this engine need only that every Signal releases exactly one Wait.

#include <semaphore.h>

namespace Tarne
{
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Blocks until the count is positive, then decrements it.
    void WaitForSignal();
    void Signal();

private:
    sem_t m_Semaphore;
};
} // namespace Tarne
