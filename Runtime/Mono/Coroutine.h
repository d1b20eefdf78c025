#pragma once
// A running coroutine: an enumerator stepped by MoveNext, whose Current decides when the next
// step runs. Every wait is a pending delayed call on the owner (or an operation's callback, or a
// waited-for coroutine's waiter link), so the frame loop resumes it in the phase it asked for.
//
// References: the starter holds one during the start, a running step one, every pending wait
// one. At zero the record is done; it is freed then unless a managed Coroutine still refers to
// it, in which case the managed object's release frees it. Main thread only; the managed
// finalizer hands its release to the main thread (QueueCoroutineReleaseFromManaged).
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
class AsyncOperation;
struct ScriptingMethod;

struct CoroutineRecord : CoroutineListNode
{
    ScriptingObjectPtr enumerator = nullptr;
    uint32_t handle = 0;               // strong pinned handle on the enumerator for the record's lifetime
    ScriptingMethod* origin = nullptr; // null when started from an enumerator object
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* current = nullptr;
    MonoBehaviour* owner = nullptr; // cleared when the owner stops its coroutines
    int refCount = 0;
    bool managedMark = false; // a managed Coroutine refers to the record
    bool done = false;
    CoroutineRecord* waiter = nullptr;     // the one coroutine waiting for this one
    CoroutineRecord* waitingFor = nullptr; // the coroutine this one waits for
    AsyncOperation* operation = nullptr;   // counted; the operation this one waits for

    void Retain() { ++refCount; }
    void Run();
    bool MatchesMethodName(const char* name) const;
    void ReleaseFromManaged();
    // The clean-up of every wait: gives back one reference.
    static void Release(void* record);

private:
    bool InvokeMoveNext(bool* threw);
    void ProcessCurrent();
    void HandleYieldValue(ScriptingObjectPtr value);
    void ContinueNextFrame();
    void Free();
};

// Null when the enumerator's class has no MoveNext or Current (logged), or when the coroutine
// already finished inside its first step.
CoroutineRecord* CreateCoroutine(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethod* origin);
// A managed Coroutine for the record; null for null.
ScriptingObjectPtr CreateManagedCoroutine(CoroutineRecord* record);
// The callback of every wait.
void ContinueCoroutine(Object* object, void* record);

// A coroutine yielding a download (a WWW) waits on it through these; by default they wait on
// the engine's WWW objects (tests may install doubles). wait takes over the record's reference it is given: it calls ContinueCoroutine with
// the owner and the record in the update phase of the frame in which the download is done, then
// CoroutineRecord::Release with the record (Release alone when the wait ends otherwise). cancel
// ends, through Release, every wait of the behaviour's coroutines (the behaviour stops them).
struct DownloadWaitHooks
{
    void (*wait)(void* download, CoroutineRecord& record);
    void (*cancel)(MonoBehaviour& owner);
};
// Null restores the WWW ones.
void SetDownloadWaitHooks(const DownloadWaitHooks* hooks);
const DownloadWaitHooks* GetDownloadWaitHooks();

// Any thread: the release of a managed Coroutine, carried out on the main thread (at once when
// called there, else at the next Scripting::ProcessQueuedHandleReleases).
void QueueCoroutineReleaseFromManaged(CoroutineRecord* record);
} // namespace Tarne
