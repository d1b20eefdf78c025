#include "Runtime/Scripting/ScriptingThreadAttachment.h"

#include <mono/metadata/threads.h>

#include <mutex>
#include <pthread.h>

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
            mono_thread_detach(entry.runtimeThread);
            entry = Attachment();
        }
        return true;
    }
    return false;
}
} // namespace Tarne::Scripting
