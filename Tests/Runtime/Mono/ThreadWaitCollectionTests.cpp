// A collection stops every thread the runtime knows. A thread that has used the runtime and then
// waits in native code must not hold it up; these tests fail by hanging, so a watchdog ends the
// process when a collection does not finish in time. A collection also runs beside a thread that
// the runtime counts as stopped; such a thread must switch to running before it allocates, and a
// test of that fails by the runtime's abort.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/Thread.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/profiler.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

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
        // A loading thread attached for a read that waits on a lock of its own (a plain mutex, the
        // C library's heap) or just reads a file: native code the runtime never hears from.
        {"attached, waiting where the runtime is not told", true, WaitKind::kUnmarked},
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

// A collection that a profiler hook keeps at its start, on the collecting thread, with the heap's
// lock held: armed by the test, fired by the first collection after.
struct HeldCollection
{
    std::atomic<bool> armed{false};
    std::atomic<bool> fired{false};
    Semaphore locked;
};
std::atomic<HeldCollection*> s_HeldCollection{nullptr};

void HoldCollectionWithTheHeapLocked(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool)
{
    HeldCollection* held = s_HeldCollection.load();
    if (event != MONO_GC_EVENT_PRE_STOP_WORLD_LOCKED || held == nullptr || !held->armed.exchange(false))
        return;
    held->fired.store(true);
    held->locked.Signal();
    usleep(300000); // the test's thread asks for the lock meanwhile
}

// The embedding thread runs native code, internal calls among it, counted as stopped. The engine's
// allocations there must wait for the heap's lock as a running thread does: the runtime aborts a
// thread counted as stopped that waits for one of its locks.
TEST(ThreadWaitCollection, NativeCodeMakesManagedObjectsWhileACollectionHoldsTheHeap)
{
    LoadedEngine engine;
    MonoProfilerHandle profiler = mono_profiler_create(nullptr);
    mono_profiler_set_gc_event_callback(profiler, &HoldCollectionWithTheHeapLocked);
    // Many more wrappers than a thread's allocation buffer holds: the collection starts on a full
    // nursery, so they soon need the heap's lock. A large object's allocation always does.
    constexpr int kWrappers = 4000;
    const std::vector<uint16_t> longText(6000, u'x');
    struct Case
    {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"wrappers of engine objects",
         [] {
             for (int i = 0; i < kWrappers; ++i)
                 ASSERT_NE(nullptr, Scripting::InstantiateWrapperForClassID(Transform::kClassID));
         }},
        {"a managed string of a native text",
         [&] {
             MonoString* text = MonoStringNewUTF16(longText.data(), static_cast<int>(longText.size()));
             EXPECT_EQ(static_cast<int>(longText.size()), mono_string_length(text));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldCollection held;
        s_HeldCollection.store(&held);
        held.armed.store(true);
        // Allocates until an allocation of its own starts a collection, which the hook then holds.
        std::thread collector([&held] {
            const bool attached = Scripting::AttachCurrentThread(mono_get_root_domain()) != 0;
            EXPECT_TRUE(attached);
            while (!held.fired.load())
                mono_array_new(mono_domain_get(), mono_get_byte_class(), 64);
            if (attached)
                Scripting::DetachCurrentThread();
        });
        held.locked.WaitForSignal();
        {
            Watchdog watchdog(c.name);
            c.make();
        }
        collector.join();
        s_HeldCollection.store(nullptr);
    }
    mono_profiler_set_gc_event_callback(profiler, nullptr);
}
} // namespace
} // namespace Tarne
