#pragma once
// The engine's mutex. Every engine mutex is recursive: code that holds a lock may call back into
// code that takes it again (the persistent manager and the loaders rely on this).

#include <pthread.h>

namespace Tarne
{
class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was taken.
    bool TryLock();
    // True when another thread holds the lock. A recursive try-lock succeeds for the owner, so the
    // owning thread sees false.
    bool IsLocked();

private:
    pthread_mutex_t m_Mutex;
};

// Holds a Mutex for one scope.
class MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~MutexLock() { m_Mutex.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_Mutex;
};
} // namespace Tarne
