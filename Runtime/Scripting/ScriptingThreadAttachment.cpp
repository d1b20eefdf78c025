#include "Runtime/Scripting/ScriptingThreadAttachment.h"

#include "Runtime/Utilities/BlockingWait.h"

#include <mono/metadata/threads.h>

#include <mutex>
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
};

std::recursive_mutex s_Mutex;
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

uint64_t AttachCurrentThread(ScriptingDomainPtr domain)
{
    std::lock_guard<std::recursive_mutex> lock(s_Mutex);
    const uint64_t self = CurrentThreadID();
    Attachment* free = nullptr;
    for (Attachment& entry : s_Table)
    {
        if (entry.thread == self)
        {
            ++entry.count;
            return self;
        }
        if (entry.thread == 0 && free == nullptr)
            free = &entry;
    }
    if (free == nullptr)
        return 0;
    free->thread = self;
    free->runtimeThread = mono_thread_attach(domain);
    free->count = 1;
    return self;
}

bool DetachCurrentThread()
{
    std::lock_guard<std::recursive_mutex> lock(s_Mutex);
    const uint64_t self = CurrentThreadID();
    for (Attachment& entry : s_Table)
    {
        if (entry.thread != self)
            continue;
        if (--entry.count == 0)
        {
            // Detaching the managed thread alone leaves the native thread registered with the
            // collector as running managed code; it must also leave the collector's thread list.
            mono_thread_detach(entry.runtimeThread);
            mono_thread_info_detach();
            entry = Attachment();
        }
        return true;
    }
    return false;
}

void InstallRuntimeWaitHooks()
{
    SetBlockingWaitHooks(&kRuntimeWaitHooks);
}

void UninstallRuntimeWaitHooks()
{
    SetBlockingWaitHooks(nullptr);
}
} // namespace Tarne::Scripting
