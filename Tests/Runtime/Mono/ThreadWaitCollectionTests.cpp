// A collection stops every thread the runtime knows. A thread that has used the runtime and then
// waits in native code must not hold it up; these tests fail by hanging, so a watchdog ends the
// process when a collection does not finish in time.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/Thread.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace Tarne
{
namespace
{
using TestSupport::LoadedEngine;

// Ends the process when the scope is not left within a few seconds.
class Watchdog
{
public:
    explicit Watchdog(const char* what)
        : m_Thread([this, what] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              if (!m_Done.wait_for(lock, std::chrono::seconds(20), [this] { return m_Finished; }))
              {
                  std::fprintf(stderr, "hung: %s\n", what);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Finished = true;
        }
        m_Done.notify_one();
        m_Thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    bool m_Finished = false;
    std::thread m_Thread;
};

enum class WaitKind
{
    kUnmarked, // a wait in code that tells the runtime nothing (a kit's own thread, say)
    kSemaphore,
    kContendedMutex,
    kThreadJoin,
};

struct WaitCase
{
    const char* name;
    bool attachedWhileWaiting;
    WaitKind wait;
};

int32_t WaitForRelease(void* release)
{
    static_cast<Semaphore*>(release)->WaitForSignal();
    return 0;
}

TEST(ThreadWaitCollection, ACollectionFinishesWhileThreadsThatUsedTheRuntimeWaitInNativeCode)
{
    LoadedEngine engine;
    const WaitCase cases[] = {
        {"detached, then waiting where the runtime is not told", false, WaitKind::kUnmarked},
        {"attached, waiting on a semaphore", true, WaitKind::kSemaphore},
        {"attached, waiting for a mutex held elsewhere", true, WaitKind::kContendedMutex},
        {"attached, waiting for another thread to end", true, WaitKind::kThreadJoin},
    };
    for (const WaitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Semaphore ready;
        Semaphore release;
        Mutex held;
        held.Lock();
        std::mutex plainMutex;
        std::condition_variable plainWake;
        bool plainReleased = false;
        std::thread waiter([&] {
            const bool attached = Scripting::AttachCurrentThread(mono_get_root_domain()) != 0;
            EXPECT_TRUE(attached);
            mono_gc_collect(0); // the thread has run in the runtime
            if (attached && !c.attachedWhileWaiting)
                Scripting::DetachCurrentThread();
            ready.Signal();
            switch (c.wait)
            {
            case WaitKind::kUnmarked:
            {
                std::unique_lock<std::mutex> lock(plainMutex);
                plainWake.wait(lock, [&] { return plainReleased; });
                break;
            }
            case WaitKind::kSemaphore:
                release.WaitForSignal();
                break;
            case WaitKind::kContendedMutex:
                held.Lock();
                held.Unlock();
                break;
            case WaitKind::kThreadJoin:
            {
                Thread inner;
                inner.Run(&WaitForRelease, &release);
                inner.WaitForExit(false);
                break;
            }
            }
            if (attached && c.attachedWhileWaiting)
                Scripting::DetachCurrentThread();
        });
        ready.WaitForSignal();
        usleep(20000); // lets the waiter block; a waiter not yet blocked only makes the case easier
        {
            Watchdog watchdog(c.name);
            mono_gc_collect(mono_gc_max_generation());
        }
        held.Unlock();
        release.Signal();
        {
            std::lock_guard<std::mutex> lock(plainMutex);
            plainReleased = true;
        }
        plainWake.notify_one();
        waiter.join();
    }
}
} // namespace
} // namespace Tarne
