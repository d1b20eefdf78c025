#pragma once
// A thread that blocks in native code can hold up a runtime that stops the threads it knows only
// at their safe points (the script runtime's collector does so before every collection). Every
// engine wait that can last marks its thread as stopped for the length of the wait through these
// hooks; with no hooks installed a wait costs nothing more.

namespace Tarne
{
struct BlockingWaitHooks
{
    // Called on the waiting thread before it blocks. The result (null: nothing entered) goes back
    // to leave. marker is a word in the waiter's own frame that outlives the wait.
    void* (*enter)(void** marker) = nullptr;
    // Called on the same thread once the wait is over, only for a non-null result of enter.
    void (*leave)(void* cookie, void** marker) = nullptr;
};

// hooks: both functions set, and alive for as long as any wait may use them; null removes them.
// A wait already under way leaves through the hooks it entered through.
void SetBlockingWaitHooks(const BlockingWaitHooks* hooks);

// The span of one wait. Holds no managed reference and must not be nested on one thread.
class BlockingWait
{
public:
    BlockingWait();
    ~BlockingWait();
    BlockingWait(const BlockingWait&) = delete;
    BlockingWait& operator=(const BlockingWait&) = delete;

private:
    void (*m_Leave)(void*, void**) = nullptr;
    void* m_Cookie = nullptr;
    void* m_Marker = nullptr;
};
} // namespace Tarne
