#pragma once
// An operation that finishes later: a level load or an unused-asset collection queued on the
// background loader. Reference-counted, because the queue and the script that asked for it both
// hold it and either may let go first. Progress and the done flag are written by the loading
// thread and read by the main thread.

#include <atomic>

namespace Tarne
{
class Object;

class AsyncOperation
{
public:
    // Called on the main thread once the operation is done, for the script behaviour that waits.
    using CoroutineCallback = void (*)(Object* behaviour, void* userData);
    using CoroutineCleanup = void (*)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    // The release that reaches 0 deletes the operation.
    void Release();
    int GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

    virtual bool IsDone() const = 0;
    virtual float GetProgress() const = 0;
    virtual int GetPriority() const { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    // behaviourInstanceID: the waiting script behaviour; the callback is skipped when it is gone.
    void SetCoroutineCallback(CoroutineCallback callback, int behaviourInstanceID, void* userData,
                              CoroutineCleanup cleanup);
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }
    // The callback when the behaviour still exists, then the clean-up in any case.
    void InvokeCoroutine();
    // Only the clean-up.
    void CleanupCoroutine();

protected:
    virtual ~AsyncOperation();

private:
    std::atomic<int> m_RefCount{1};
    CoroutineCallback m_CoroutineCallback = nullptr;
    CoroutineCleanup m_CoroutineCleanup = nullptr;
    void* m_CoroutineUserData = nullptr;
    int m_CoroutineBehaviour = 0;
};
} // namespace Tarne
