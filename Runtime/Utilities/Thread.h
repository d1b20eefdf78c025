#pragma once
// An engine thread: a POSIX thread with one of five priority levels, a polled quit request and the
// per-thread memory state set up around its function.

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Tarne
{
using ThreadID = pthread_t;

class Thread
{
public:
    using Function = int32_t (*)(void* userData);

    // Priority levels. 3 is accepted but no caller uses it; it maps like 0.
    enum Priority
    {
        kLowPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kHighPriority = 4,
    };

    Thread() = default;
    // Reports a thread that was never waited for, then waits for it so that it cannot outlive
    // this object.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0 takes the system default. processor (-1 = any) is recorded only: this platform
    // does not pin threads.
    void Run(Function function, void* userData, size_t stackSize = 0, int processor = -1);
    // Joins the thread; with signalQuit the thread function is first asked to stop through
    // IsQuitSignaled.
    void WaitForExit(bool signalQuit);

    // Applied at once to a running thread; a level set before Run is applied when it starts.
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(); }

    // Used in the report of a thread that was not cleaned up; the text must outlive the thread.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static ThreadID GetCurrentThreadID() { return pthread_self(); }
    static void Sleep(double seconds);
    // Sleep's split of seconds: whole seconds, then the fraction in whole microseconds.
    static timespec SleepInterval(double seconds);

private:
    static void* Entry(void* thread);
    void ApplyPriority(int priority);

    pthread_t m_Thread{}; // 0 when no thread exists (never a valid id here)
    int32_t m_DefaultPriority = 0; // scheduling priority right after creation
    int32_t m_Processor = -1;
    void* m_UserData = nullptr;
    Function m_Function = nullptr;
    std::atomic<bool> m_Running{false}; // set by Run, cleared by the thread when its function returns
    std::atomic<bool> m_QuitRequested{false};
    int32_t m_Priority = kNormalPriority;
    const char* m_Name = nullptr; // may be null
};
} // namespace Tarne
