/*
 * Steps script enumerators over time. CreateCoroutine links a record into its behaviour's list and
 * runs the first step; Run calls MoveNext and, while there is more, reads Current, whose class
 * picks the wait that leads to the next Run. Delayed calls, operations and downloads come back
 * through ContinueCoroutine, while a finished coroutine runs its waiter directly. Each wait owns
 * one reference, so a step that registers no wait lets the count fall to zero, and Release then
 * unlinks the record and ends it.
 */
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/ScriptFastCalls.h"
#include "Runtime/Mono/ScriptHandles.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Runtime/Utilities/WWW.h"

#include <cstring>

namespace Tarne
{
namespace
{
constexpr int kNextFrame = DelayedCallManager::kAfterUpdate | DelayedCallManager::kWaitForNextFrame;

// Downloads are the engine's own WWW objects: the wait polls the download once per frame.
void WaitForWWW(void* download, CoroutineRecord& record)
{
    // The reference given back by Release here was taken in HandleYieldValue, before the hook was
    // called.
    WWW::WaitForDownload(static_cast<WWW*>(download), &ContinueCoroutine, record.owner, &record,
                         &CoroutineRecord::Release);
}

void CancelWWWWaits(MonoBehaviour& owner)
{
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallDelayed(&owner, WWW::DownloadPoll(), nullptr, nullptr);
}

const DownloadWaitHooks kWWWWaitHooks{&WaitForWWW, &CancelWWWWaits};
const DownloadWaitHooks* s_DownloadWaitHooks = &kWWWWaitHooks;

ScriptingClassPtr Common(CommonScriptingClass index) { return Scripting::GetCommonClass(index); }

// Subclasses match too. A common class that is not loaded matches nothing, so its values fall
// through to the plain wait for the next frame.
bool IsOfCommonClass(ScriptingClassPtr klass, CommonScriptingClass index)
{
    ScriptingClassPtr common = Common(index);
    return common != nullptr && mono_class_is_subclass_of(klass, common, true);
}

// WaitForSeconds keeps its delay in its first field.
float SecondsOf(ScriptingObjectPtr waitForSeconds)
{
    // Reads the float directly behind the object header, so the managed class must keep its delay
    // as the first field.
    float seconds;
    std::memcpy(&seconds, reinterpret_cast<char*>(waitForSeconds) + sizeof(MonoObject), sizeof(seconds));
    return seconds;
}

void Schedule(CoroutineRecord& record, float delay, int mode)
{
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    // Paired with the Release passed as clean-up. Without a manager no reference is taken, and the
    // coroutine ends after this step.
    record.Retain();
    calls->CallDelayed(&ContinueCoroutine, record.owner, delay, &record, 0.0f, &CoroutineRecord::Release, mode);
}
} // namespace

CoroutineRecord* CreateCoroutine(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethod* origin)
{
    Scripting::ProcessQueuedHandleReleases();
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingMethod* moveNext = Scripting::GetCommonMethod(kCommonIEnumeratorMoveNext);
    ScriptingMethod* current = Scripting::GetCommonMethod(kCommonIEnumeratorCurrent);
    if (manager != nullptr && enumerator != nullptr && moveNext != nullptr && current != nullptr)
    {
        // The common methods are the interface's declarations. Resolving them once against the
        // enumerator's class gives the implementations that each later step calls directly.
        moveNext = Scripting::GetVirtualMethod(manager->GetMethodRegistry(), enumerator, moveNext);
        current = Scripting::GetVirtualMethod(manager->GetMethodRegistry(), enumerator, current);
    }
    else
        moveNext = current = nullptr;
    if (moveNext == nullptr || current == nullptr)
    {
        const std::string message =
            origin != nullptr ? Format("Coroutine '%s' couldn't be started!", Scripting::GetMethodName(origin))
                              : std::string("Coroutine couldn't be started!");
        LogAtLine(message, __LINE__, behaviour.GetInstanceID());
        return nullptr;
    }

    auto* record = new CoroutineRecord;
    record->enumerator = enumerator;
    record->handle = Scripting::NewGCHandle(enumerator);
    record->origin = origin;
    record->moveNext = moveNext;
    record->current = current;
    record->owner = &behaviour;
    record->refCount = 1;
    // The list is circular around the behaviour's head node, so inserting before the head appends
    // at the end.
    CoroutineListNode& head = behaviour.ActiveCoroutines();
    record->previous = head.previous;
    record->next = &head;
    head.previous->next = record;
    head.previous = record;

    record->Run();
    // Read before Release, which may free the record. A first step that waits leaves 2 (starter
    // and wait) and the record is returned; one that finishes leaves 1, Release takes it to 0, and
    // the caller gets null.
    const int holders = record->refCount;
    CoroutineRecord::Release(record);
    return holders >= 2 ? record : nullptr;
}

ScriptingObjectPtr CreateManagedCoroutine(CoroutineRecord* record)
{
    ScriptingClassPtr klass = Common(kCommonCoroutine);
    if (record == nullptr || klass == nullptr)
        return nullptr;
    ScriptingObjectPtr managed = Scripting::NewObject(klass);
    if (managed == nullptr)
        return nullptr;
    // Set only once the managed object exists: from here on the record's memory is freed by
    // ReleaseFromManaged or, if that comes first, by the last Release.
    record->managedMark = true;
    Scripting::SetHandlePointer(managed, record);
    return managed;
}

void ContinueCoroutine(Object* object, void* userData)
{
    auto* record = static_cast<CoroutineRecord*>(userData);
    // The owner is cleared when it stops its coroutines, so a callback that still arrives
    // afterwards is refused here and no script code runs.
    if (object == nullptr || object != record->owner)
    {
        ErrorAtLine("Coroutine continue failure", __LINE__);
        return;
    }
    record->Run();
}

bool CoroutineRecord::InvokeMoveNext(bool* threw)
{
    return Scripting::CallBooleanMethodFast(moveNext, enumerator, owner != nullptr ? owner->GetInstanceID() : 0,
                                            threw);
}

void CoroutineRecord::Run()
{
    // Keeps the record alive while script code runs, since MoveNext may stop this very coroutine
    // and give back its other references. The count is copied before Release because no member may
    // be touched if this was the last one.
    Retain();
    bool threw = false;
    const bool moved = InvokeMoveNext(&threw);
    const int holders = refCount;
    Release(this);
    if (holders == 1)
        return; // nothing else held it: released (and freed unless a managed Coroutine refers to it)
    // The exception is logged; the chain is abandoned and its waiter is released with this record,
    // never resumed.
    if (threw)
        return;
    if (moved)
    {
        // Without an owner there is nothing to schedule on, so no new wait is made.
        if (owner != nullptr)
            ProcessCurrent();
        return;
    }
    // Finished: the one waiter resumes.
    if (CoroutineRecord* resumed = waiter)
    {
        // Both links are cut before the waiter runs: its step may wait for something else, and
        // Release of this record must not give back the waiter's reference a second time. The
        // Release below returns the one taken when the wait began.
        resumed->waitingFor = nullptr;
        waiter = nullptr;
        if (resumed->owner != nullptr)
            resumed->Run();
        Release(resumed);
    }
}

void CoroutineRecord::ContinueNextFrame() { Schedule(*this, 0.0f, kNextFrame); }

void CoroutineRecord::ProcessCurrent()
{
    bool threw = false;
    ScriptingObjectPtr value = Scripting::CallObjectMethodFast(current, enumerator, owner->GetInstanceID(), &threw);
    // Current is script code too: it may have stopped the coroutine by destroying its owner.
    if (threw || owner == nullptr)
        return;
    if (value == nullptr)
        ContinueNextFrame();
    else
        HandleYieldValue(value);
}

// A branch that registers a wait takes one reference for it. A branch that returns without a wait
// ends the coroutine, as nothing holds it once the current step's references are given back.
void CoroutineRecord::HandleYieldValue(ScriptingObjectPtr value)
{
    ScriptingClassPtr klass = mono_object_get_class(value);
    if (IsOfCommonClass(klass, kCommonWaitForSeconds))
    {
        Schedule(*this, SecondsOf(value), kNextFrame); // the delayed calls take a NaN as 0
        return;
    }
    if (IsOfCommonClass(klass, kCommonWaitForFixedUpdate))
    {
        Schedule(*this, 0.0f, DelayedCallManager::kAfterFixedUpdate);
        return;
    }
    if (IsOfCommonClass(klass, kCommonWaitForEndOfFrame))
    {
        Schedule(*this, 0.0f, DelayedCallManager::kEndOfFrame);
        return;
    }
    if (IsOfCommonClass(klass, kCommonCoroutine))
    {
        auto* awaited = Scripting::GetHandlePointer<CoroutineRecord>(value);
        if (awaited == nullptr)
        {
            ContinueNextFrame();
            return;
        }
        if (awaited->done)
        {
            // Continues at once, nested in the current step, without losing a frame. A finished
            // asynchronous operation, by contrast, resumes on the next frame.
            ContinueCoroutine(owner, this);
            return;
        }
        // There is a single waiter link, so a second coroutine gets no wait and is dropped; the
        // first one keeps waiting.
        if (awaited->waiter != nullptr)
        {
            LogAtLine("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
                      "for another coroutine!",
                      __LINE__, owner->GetInstanceID());
            return;
        }
        // This reference belongs to awaited->waiter. waitingFor is an uncounted link back, there
        // so that either record can clear the other's pointer when it ends.
        Retain();
        awaited->waiter = this;
        waitingFor = awaited;
        return;
    }
    if (IsOfCommonClass(klass, kCommonAsyncOperation))
    {
        if (auto* awaited = Scripting::GetHandlePointer<AsyncOperation>(value))
        {
            if (awaited->IsDone())
            {
                ContinueNextFrame();
                return;
            }
            // An operation has room for one callback. The latecomer is not dropped but goes on
            // next frame, without waiting for the operation.
            if (awaited->HasCoroutineCallback())
            {
                ErrorAtLine("This asynchronous operation is already being yielded from another coroutine. An "
                            "asynchronous operation can only be yielded once.",
                            __LINE__, owner->GetInstanceID());
                ContinueNextFrame();
                return;
            }
            // The references cross: the operation's callback holds this record, and the record
            // holds the operation through its own field. The callback carries the owner's instance
            // ID, not its pointer.
            Retain();
            awaited->SetCoroutineCallback(&ContinueCoroutine, owner->GetInstanceID(), this, &CoroutineRecord::Release);
            awaited->Retain();
            // An operation waited for before is over: only its reference is left to give back.
            if (operation != nullptr)
                operation->Release();
            operation = awaited;
            return;
        }
    }
    if (IsOfCommonClass(klass, kCommonWWW) && s_DownloadWaitHooks != nullptr)
    {
        WWW* download = Scripting::GetHandlePointer<WWW>(value);
        if (download == nullptr)
            return; // a disposed download: the coroutine is dropped
        Retain();
        s_DownloadWaitHooks->wait(download, *this);
        return;
    }
    // Values of other classes wait one frame, as does an asynchronous operation with no native
    // object behind it.
    ContinueNextFrame();
}

// The pointer starts at the WWW hooks and null puts them back, so it is never null.
void SetDownloadWaitHooks(const DownloadWaitHooks* hooks) { s_DownloadWaitHooks = hooks != nullptr ? hooks : &kWWWWaitHooks; }
const DownloadWaitHooks* GetDownloadWaitHooks() { return s_DownloadWaitHooks; }

bool CoroutineRecord::MatchesMethodName(const char* name) const
{
    // A coroutine started from an enumerator object has no origin and so matches no name.
    return origin != nullptr && name != nullptr && std::strcmp(Scripting::GetMethodName(origin), name) == 0;
}

void CoroutineRecord::Release(void* userData)
{
    auto* record = static_cast<CoroutineRecord*>(userData);
    if (--record->refCount > 0)
        return;
    // A managed Coroutine may still refer to the record, and a script that yields it later must
    // see it as finished.
    record->done = true;
    // Run clears the waiter on a normal finish, so one found here waited for a coroutine that was
    // stopped or threw. It is released, not resumed, and this can run down a chain: if A waits for
    // B and B waits for C, ending C ends B and then A.
    if (CoroutineRecord* waiting = record->waiter)
    {
        record->waiter = nullptr;
        waiting->waitingFor = nullptr;
        Release(waiting);
    }
    if (CoroutineRecord* awaited = record->waitingFor)
    {
        awaited->waiter = nullptr;
        record->waitingFor = nullptr;
    }
    record->Unlink();
    if (AsyncOperation* awaited = record->operation)
    {
        // Its callback is gone already: that callback held the last reference.
        record->operation = nullptr;
        awaited->Release();
    }
    // Once the handle is gone the enumerator may be collected, so the raw pointer is cleared with
    // it.
    if (record->handle != 0)
        Scripting::FreeGCHandle(record->handle);
    record->handle = 0;
    record->enumerator = nullptr;
    if (!record->managedMark)
        delete record;
}

void CoroutineRecord::ReleaseFromManaged()
{
    if (!managedMark)
        return;
    // Whichever side lets go last frees the record. With waits still pending, only the mark is
    // dropped and the final Release deletes it; at zero, Release has already cleaned up and just
    // the memory is left.
    if (refCount > 0)
    {
        managedMark = false;
        return;
    }
    if (IsInList())
    {
        ErrorAtLine("coroutine->IsInList()", __LINE__);
        Unlink();
    }
    delete this;
}

void QueueCoroutineReleaseFromManaged(CoroutineRecord* record)
{
    // The reference count and list links are not synchronized, so the finalizer thread must not
    // touch them and passes only the pointer on.
    if (record != nullptr)
        Scripting::ReleaseOnMainThread(
            [](void* queued) { static_cast<CoroutineRecord*>(queued)->ReleaseFromManaged(); }, record);
}
} // namespace Tarne
