#include "Classes/GameCenter.h"

#include "Classes/Host/Host.h"
#include "Runtime/Utilities/Logging.h"

#include <atomic>
#include <deque>
#include <map>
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
    // Filled by the first achievement load or progress report; guarded by cacheMutex because
    // completion handlers may run on any thread.
    std::mutex cacheMutex;
    std::optional<std::map<std::string, GameCenterAchievement>> achievementCache;
    std::atomic<bool> showCompletionBanner{false};
};

GameCenterState& State()
{
    static GameCenterState state;
    return state;
}

std::atomic<GameCenterInvoker> s_Invoker{nullptr};

// Only called once IsGameCenterSupported answered true, so the host and its service exist.
GameCenterService* Service()
{
    return Host::Current()->Services().gameCenter.get();
}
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
    GameCenterService& service = *Service();
    if (service.IsAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
        return;
    }
    service.Authenticate([](bool ok, const std::string& error) {
        if (ok)
        {
            ConsolePrintf("User authenticated\n");
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
            return;
        }
        ConsolePrintf("Failed to authenticate local user %s\n", error.c_str());
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
    });
}

bool GameCenterIsAuthenticated()
{
    return IsGameCenterSupported() && Service()->IsAuthenticated();
}

std::string GameCenterUserName()
{
    return IsGameCenterSupported() ? Service()->PlayerAlias() : std::string();
}

std::string GameCenterUserID()
{
    return IsGameCenterSupported() ? Service()->PlayerID() : std::string();
}

void GameCenterLoadFriends()
{
    if (!GameCenterIsAuthenticated())
    {
        ConsolePrintf("Must authenticate first\n");
        InvokeGameCenterCallback("FriendsCallbackWrapper", 0);
        return;
    }
    // The local service has no friends: an empty list, then the trigger.
    InvokeGameCenterCallback("ClearFriends", 0);
    QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
}

void GameCenterShowDefaultAchievementBanner(bool show)
{
    State().showCompletionBanner = show;
}

void GameCenterReportProgress(double percent, const std::string& identifier)
{
    GameCenterState& state = State();
    GameCenterService* service = IsGameCenterSupported() ? Service() : nullptr;
    if (service == nullptr)
    {
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        return;
    }
    std::unique_lock<std::mutex> lock(state.cacheMutex);
    if (!state.achievementCache)
    {
        lock.unlock();
        service->LoadAchievements([percent, identifier](bool ok, const std::vector<GameCenterAchievement>& loaded) {
            if (!ok)
            {
                ConsolePrintf("Failed to populate achievement cache\n");
                return;
            }
            {
                GameCenterState& s = State();
                std::lock_guard<std::mutex> cacheLock(s.cacheMutex);
                s.achievementCache.emplace();
                for (const GameCenterAchievement& achievement : loaded)
                {
                    ConsolePrintf("Adding to cache %s - %f\n", achievement.identifier.c_str(), achievement.percentComplete);
                    (*s.achievementCache)[achievement.identifier] = achievement;
                }
            }
            GameCenterReportProgress(percent, identifier);
        });
        return;
    }
    std::map<std::string, GameCenterAchievement>& cache = *state.achievementCache;
    ConsolePrintf("Looking for %s, cache count is %d\n", identifier.c_str(), static_cast<int>(cache.size()));
    std::optional<GameCenterAchievement> report;
    const auto it = cache.find(identifier);
    if (it != cache.end())
    {
        if (it->second.percentComplete >= 100.0 || !(percent > it->second.percentComplete))
            ConsolePrintf("Already reported %s\n", identifier.c_str());
        else
        {
            it->second.percentComplete = percent;
            report = it->second;
        }
    }
    else
    {
        GameCenterAchievement achievement;
        achievement.identifier = identifier;
        achievement.percentComplete = percent;
        achievement.showsCompletionBanner = state.showCompletionBanner;
        cache[identifier] = achievement;
        report = achievement;
    }
    lock.unlock();
    if (!report)
    {
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        return;
    }
    ConsolePrintf("Reporting achievement %s, with %f\n", identifier.c_str(), percent);
    service->ReportAchievement(*report, [](bool ok) { QueueGameCenterCallback("ProgressCallbackWrapper", ok ? 1 : 0); });
}

void GameCenterResetAllAchievements()
{
    if (!IsGameCenterSupported())
    {
        QueueGameCenterCallback("TriggerResetAchievementCallback", 0);
        return;
    }
    Service()->ResetAchievements([](bool ok) { QueueGameCenterCallback("TriggerResetAchievementCallback", ok ? 1 : 0); });
}

void GameCenterReportScore(int64_t value, const std::string& category)
{
    if (!IsGameCenterSupported())
    {
        QueueGameCenterCallback("ScoreCallbackWrapper", 0);
        return;
    }
    Service()->ReportScore(value, category, [](bool ok) { QueueGameCenterCallback("ScoreCallbackWrapper", ok ? 1 : 0); });
}

void ResetGameCenterForTests()
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.clear();
    state.supported.reset();
    std::lock_guard<std::mutex> cacheLock(state.cacheMutex);
    state.achievementCache.reset();
    state.showCompletionBanner = false;
}
} // namespace Tarne
