/*
 * Wraps native operations in managed objects and brings their release back to the main thread. A
 * release asked for on another thread is parked in a mutex-guarded list, which the main thread
 * empties through ProcessQueuedHandleReleases, also just before it carries out a release of its
 * own.
 */
#include "Runtime/Mono/ScriptHandles.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/MainThread.h"

#include <mutex>
#include <vector>

namespace Tarne::Scripting
{
namespace
{
struct QueuedRelease
{
    void (*release)(void*);
    void* record;
};
std::mutex s_QueuedReleasesMutex;
std::vector<QueuedRelease> s_QueuedReleases;

void ReleaseOperation(void* operation) { static_cast<AsyncOperation*>(operation)->Release(); }
} // namespace

ScriptingObjectPtr CreateManagedAsyncOperation(AsyncOperation* operation, ScriptingClassPtr klass)
{
    if (operation == nullptr)
        return nullptr;
    if (klass == nullptr)
        klass = GetCommonClass(kCommonAsyncOperation);
    ScriptingObjectPtr managed = klass != nullptr ? NewObject(klass) : nullptr;
    if (managed == nullptr)
    {
        // The caller's reference came with the call, so a failed creation must give it back here
        // or the operation would leak.
        operation->Release();
        return nullptr;
    }
    SetHandlePointer(managed, operation);
    return managed;
}

void ReleaseOnMainThread(void (*release)(void*), void* record)
{
    if (!CurrentThreadIsMainThread())
    {
        std::lock_guard<std::mutex> lock(s_QueuedReleasesMutex);
        s_QueuedReleases.push_back({release, record});
        return;
    }
    ProcessQueuedHandleReleases();
    release(record);
}

void ReleaseAsyncOperationFromManaged(AsyncOperation* operation)
{
    if (operation != nullptr)
        ReleaseOnMainThread(&ReleaseOperation, operation);
}

void ProcessQueuedHandleReleases()
{
    std::vector<QueuedRelease> queued;
    {
        std::lock_guard<std::mutex> lock(s_QueuedReleasesMutex);
        if (s_QueuedReleases.empty())
            return;
        // The swap lets the callbacks run after the lock is dropped: one that calls
        // ReleaseOnMainThread comes back into this function and would lock the same non-recursive
        // mutex twice.
        queued.swap(s_QueuedReleases);
    }
    for (const QueuedRelease& entry : queued)
        entry.release(entry.record);
}
} // namespace Tarne::Scripting
