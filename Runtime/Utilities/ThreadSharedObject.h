#pragma once
// Base of objects that several threads may hold: a reference count that starts at 1 (the creator's
// reference) and changes atomically. The release that brings it to 0 deletes the object. Objects
// that only ever have one owner may also live on the stack or as members, never released.

#include <atomic>
#include <cstdint>

namespace Tarne
{
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    // A copy is a new object with its own single reference.
    ThreadSharedObject(const ThreadSharedObject&) {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) { return *this; }
    virtual ~ThreadSharedObject() = default;

    void AddRef() const { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const
    {
        // acq_rel: the deleting thread sees every write made by the threads that released before.
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int32_t> m_RefCount{1};
};
} // namespace Tarne
