#pragma once
// Managed handle objects of native records (AsyncOperation; Coroutine in Coroutine.h): the
// record's address in the handle's first field. A handle's finalizer runs on the collector's
// thread, so its release is carried out on the main thread.
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
class AsyncOperation;

namespace Scripting
{
// Takes over one reference of the operation; a null class means AsyncOperation. Null (and the
// reference given back) when the object cannot be made.
ScriptingObjectPtr CreateManagedAsyncOperation(AsyncOperation* operation, ScriptingClassPtr klass = nullptr);
// Any thread: gives back the handle's reference, on the main thread.
void ReleaseAsyncOperationFromManaged(AsyncOperation* operation);

// Any thread: runs the release at once on the main thread, else queues it for the main thread.
void ReleaseOnMainThread(void (*release)(void*), void* record);
// Main thread: the releases queued by other threads. Run once per frame and whenever a coroutine
// starts.
void ProcessQueuedHandleReleases();
} // namespace Scripting
} // namespace Tarne
