#include "Classes/GameCenter.h"

#include "Classes/Host/Host.h"
#include "Runtime/Utilities/Logging.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

namespace Tarne
{
namespace
{
struct Record
{
    const char* method;
    int32_t argument;
};

struct GameCenterState
{
    std::mutex mutex;
    std::deque<Record> queue;
    std::optional<bool> supported;
    bool authenticated = false;
};

GameCenterState& State()
{
    static GameCenterState state;
    return state;
}

std::atomic<GameCenterInvoker> s_Invoker{nullptr};
} // namespace

void SetGameCenterInvoker(GameCenterInvoker invoker)
{
    s_Invoker.store(invoker);
}

void InvokeGameCenterCallback(const char* method, int32_t argument)
{
    const GameCenterInvoker invoker = s_Invoker.load();
    if (invoker == nullptr || !invoker(method, argument))
        ConsolePrintf("Couldn't call method %s in class %s because it wasn't found.\n", method, "GameCenterPlatform");
}

void QueueGameCenterCallback(const char* method, int32_t argument)
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.push_back({method, argument});
}

void RunGameCenterCallbacks()
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.queue.empty())
        return;
    const Record record = state.queue.front();
    state.queue.pop_front();
    InvokeGameCenterCallback(record.method, record.argument);
}

bool IsGameCenterSupported()
{
    GameCenterState& state = State();
    if (!state.supported)
    {
        Host* host = Host::Current();
        state.supported = host != nullptr && host->Services().gameCenter && host->Services().gameCenter->IsSupported();
        if (!*state.supported)
            ConsolePrintf("Warning, GameCenter is not supported on this device\n");
    }
    return *state.supported;
}

void GameCenterAuthenticate()
{
    if (!IsGameCenterSupported())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    // A supported service authenticates through the host; none exists on this platform yet.
    InvokeGameCenterCallback("AuthenticateCallbackWrapper", State().authenticated ? 1 : 0);
}

void ResetGameCenterForTests()
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.clear();
    state.supported.reset();
    state.authenticated = false;
}
} // namespace Tarne
