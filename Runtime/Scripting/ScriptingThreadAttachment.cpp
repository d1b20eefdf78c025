#include "Runtime/Scripting/ScriptingThreadAttachment.h"

#include "Runtime/Utilities/BlockingWait.h"
#include "Runtime/Utilities/Mutex.h"

#include <mono/metadata/threads.h>

#include <pthread.h>

// Exported by the runtime library, though its installed headers leave them out: the thread-state
// calls of an embedder whose threads wait in native code.
extern "C" {
void* mono_thread_info_current_unchecked(void);
void mono_thread_info_detach(void);
void* mono_threads_enter_gc_safe_region(void** stackdata);
void mono_threads_exit_gc_safe_region(void* cookie, void** stackdata);
void* mono_threads_enter_gc_unsafe_region(void** stackdata);
void mono_threads_exit_gc_unsafe_region(void* cookie, void** stackdata);
}

namespace Tarne::Scripting
{
namespace
{
struct Attachment
{
    uint64_t thread = 0; // 0: free entry
    MonoThread* runtimeThread = nullptr;
    int count = 0;
    void* stoppedCookie = nullptr; // the counted-as-stopped span from the first attach to the last detach
};

Mutex s_Mutex; // recursive; guards the entries' thread and count
Attachment s_Table[kMaxAttachedThreads];

uint64_t CurrentThreadID()
{
    return static_cast<uint64_t>(pthread_self());
}

// Null on a thread the collector does not know, on one that already counts as stopped in native
// code (the embedding thread outside managed calls), and whenever the runtime stops threads by
// signal (it then needs no word from a waiting thread).
void* EnterRuntimeWait(void** marker)
{
    if (mono_thread_info_current_unchecked() == nullptr)
        return nullptr;
    // The runtime tells no thread's state; entering the running state answers it: a thread that
    // was running gets no cookie, one that was stopped is put back at once.
    if (void* wasStopped = mono_threads_enter_gc_unsafe_region(marker))
    {
        mono_threads_exit_gc_unsafe_region(wasStopped, marker);
        return nullptr;
    }
    return mono_threads_enter_gc_safe_region(marker);
}

void LeaveRuntimeWait(void* cookie, void** marker)
{
    mono_threads_exit_gc_safe_region(cookie, marker);
}

constexpr BlockingWaitHooks kRuntimeWaitHooks{&EnterRuntimeWait, &LeaveRuntimeWait};
} // namespace

// The table lock is never held across a call into the runtime: such a call may wait for a
// collection, and a collection waits for every attached thread, among them those that would
// queue on the lock.
uint64_t AttachCurrentThread(ScriptingDomainPtr domain)
{
    const uint64_t self = CurrentThreadID();
    Attachment* mine = nullptr;
    {
        MutexLock lock(s_Mutex);
        for (Attachment& entry : s_Table)
        {
            if (entry.thread == self)
            {
                ++entry.count;
                return self;
            }
            if (entry.thread == 0 && mine == nullptr)
                mine = &entry;
        }
        if (mine == nullptr)
            return 0;
        mine->thread = self;
        mine->count = 1;
    }
    // Only this thread touches its entry's runtime thread.
    mine->runtimeThread = mono_thread_attach(domain);
    // The runtime leaves a thread it attaches running, and a collection waits for every running
    // thread to reach one of its safe points, which native code never does: a loading thread
    // reading a file, or waiting on a lock the runtime is not told of, would hold up every
    // collection for that long, and for ever when the lock's holder itself waits for the
    // collection. Like the embedding thread, an attached thread counts as stopped while it runs
    // native code; the runtime calls switch to running by themselves (RuntimeCallScope the rest).
    void* marker = nullptr;
    mine->stoppedCookie = EnterRuntimeWait(&marker);
    return self;
}

bool DetachCurrentThread()
{
    const uint64_t self = CurrentThreadID();
    Attachment* mine = nullptr;
    {
        MutexLock lock(s_Mutex);
        for (Attachment& entry : s_Table)
            if (entry.thread == self)
                mine = &entry;
        if (mine == nullptr)
            return false;
        if (--mine->count != 0)
            return true;
    }
    // Back to running, as the attach left it, for the runtime's own detach.
    if (mine->stoppedCookie != nullptr)
    {
        void* marker = nullptr;
        LeaveRuntimeWait(mine->stoppedCookie, &marker);
        mine->stoppedCookie = nullptr;
    }
    // Detaching the managed thread alone leaves the native thread in the collector's thread list
    // as running managed code; it must leave that list too.
    mono_thread_detach(mine->runtimeThread);
    mono_thread_info_detach();
    MutexLock lock(s_Mutex);
    *mine = Attachment();
    return true;
}

void InstallRuntimeWaitHooks()
{
    SetBlockingWaitHooks(&kRuntimeWaitHooks);
}

void UninstallRuntimeWaitHooks()
{
    SetBlockingWaitHooks(nullptr);
}

// The runtime refuses the switch on a thread it does not know (an abort); such a thread has no
// heap to touch.
RuntimeCallScope::RuntimeCallScope()
{
    if (mono_thread_info_current_unchecked() != nullptr)
        m_Cookie = mono_threads_enter_gc_unsafe_region(&m_Marker);
}

RuntimeCallScope::~RuntimeCallScope()
{
    if (m_Cookie != nullptr)
        mono_threads_exit_gc_unsafe_region(m_Cookie, &m_Marker);
}
} // namespace Tarne::Scripting
