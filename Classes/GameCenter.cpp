/*
 * Forwards sign-in, achievement, score and player requests to the host's GameCenterService and
 * turns each answer into a method call by name or a task for the scripts. Completion handlers may
 * run on any thread, so they only queue records; RunGameCenterCallbacks then delivers one record
 * per call, in the order they were queued. Requests start with IsGameCenterSupported, because
 * Service() dereferences the host without a check. Process-wide state holds the queue, the cached
 * support answer, the achievement cache and the last photo, with one mutex for the queue and
 * another for the cache.
 */
#include "Classes/GameCenter.h"

#include "Classes/Host/Host.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace Tarne
{
namespace
{
// One queued delivery: either a method name with its argument or a task, never both. The two queue
// functions fill in one kind and leave the other null, and the runner tells them apart by the
// task.
struct Record
{
    const char* method;
    int32_t argument;
    std::function<void()> task; // when set, runs in place of the method
};

// The queue and the achievement cache have separate mutexes, so queueing a record never waits for
// a cache update that is printing its list.
struct GameCenterState
{
    std::mutex mutex;
    std::deque<Record> queue;
    // Empty until the first support check; afterwards it holds that answer until the test reset.
    std::optional<bool> supported;
    // Filled by the first achievement load or progress report; guarded by cacheMutex because
    // completion handlers may run on any thread.
    std::mutex cacheMutex;
    // No value means that nothing was loaded yet, which differs from an empty map: a loaded
    // account without achievements has an empty map and is not loaded again.
    std::optional<std::map<std::string, GameCenterAchievement>> achievementCache;
    std::atomic<bool> showCompletionBanner{false};
    // The photo that the last sign-in loaded, until the script side takes it. Main thread.
    std::optional<GameCenterPhoto> playerPhoto;
};

GameCenterState& State()
{
    // Built on first use, which the language makes thread-safe, so a completion handler can reach
    // it without any set-up call.
    static GameCenterState state;
    return state;
}

// Atomic, because it is read without taking either mutex. While it is null, calls by name only
// print the "Couldn't call" line.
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
    // The thread test comes before the invoker is loaded: a call from another thread becomes a
    // record, and the invoker is looked up when that record runs on the main thread.
    if (!CurrentThreadIsMainThread())
    {
        QueueGameCenterCallback(method, argument);
        return;
    }
    const GameCenterInvoker invoker = s_Invoker.load();
    // The invoker answers false when it could not make the call. That case and a missing invoker
    // print the same line and drop the call; it is not queued again.
    if (invoker == nullptr || !invoker(method, argument))
        ConsolePrintf("Couldn't call method %s in class %s because it wasn't found.\n", method, "GameCenterPlatform");
}

void QueueGameCenterCallback(const char* method, int32_t argument)
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.push_back({method, argument, nullptr});
}

void QueueGameCenterTask(std::function<void()> task)
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.push_back({nullptr, kGameCenterNoArgument, std::move(task)});
}

// Because each call takes a single record, an answer made of two records needs two frames: a
// queued list arrives in one frame and its trigger in the next. A record queued while another runs
// waits for a later call as well.
void RunGameCenterCallbacks()
{
    GameCenterState& state = State();
    Record record;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.queue.empty())
            return;
        record = std::move(state.queue.front());
        state.queue.pop_front();
    }
    // An empty std::function tests false, so records made by QueueGameCenterCallback fall through
    // to the call by name.
    if (record.task)
        record.task();
    else
        InvokeGameCenterCallback(record.method, record.argument);
}

// The first answer is kept, a refusal included, so the host must be in place before anything here
// asks. Later calls neither ask the service nor print the warning again.
bool IsGameCenterSupported()
{
    GameCenterState& state = State();
    if (!state.supported)
    {
        Host* host = Host::Current();
        // The order of the tests matters: the host may be null and its gameCenter pointer empty,
        // and each is checked before the next step uses it.
        state.supported = host != nullptr && host->Services().gameCenter && host->Services().gameCenter->IsSupported();
        if (!*state.supported)
            ConsolePrintf("Warning, GameCenter is not supported on this device\n");
    }
    return *state.supported;
}

// Answers known at once are invoked directly, while those from the service's handlers are queued.
// The callback's argument is 1 for a signed-in player and 0 otherwise.
void GameCenterAuthenticate()
{
    if (!IsGameCenterSupported())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    GameCenterService& service = *Service();
    // A player who is already signed in gets the answer without another photo load, so a photo
    // that was taken earlier does not come back.
    if (service.IsAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
        return;
    }
    service.Authenticate([](bool ok, const std::string& error) {
        if (ok)
        {
            ConsolePrintf("User authenticated\n");
            // The photo is in place before the scripts hear of the sign-in.
            Service()->LoadPlayerPhoto([](const GameCenterPhoto& photo) {
                // The photo is copied into the task because the record runs after this handler has
                // returned. The queue keeps its order, so the task stores the photo at least one
                // frame before the callback runs.
                QueueGameCenterTask([photo]() { State().playerPhoto = photo; });
                QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
            });
            return;
        }
        ConsolePrintf("Failed to authenticate local user %s\n", error.c_str());
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
    });
}

bool GameCenterTakePlayerPhoto(GameCenterPhoto& photo)
{
    std::optional<GameCenterPhoto>& stored = State().playerPhoto;
    if (!stored)
        return false;
    photo = std::move(*stored);
    // Moving the photo out leaves the optional engaged, so it is reset by hand; otherwise the next
    // call would return true with a moved-from photo.
    stored.reset();
    return true;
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
    // Queued rather than invoked so that it follows ClearFriends on every path: on the main thread
    // the clear has already run, and on another thread it is the earlier record.
    QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
}

// Affects only achievements that GameCenterReportProgress adds to the cache afterwards; entries
// already there keep their own banner flag.
void GameCenterShowDefaultAchievementBanner(bool show)
{
    State().showCompletionBanner = show;
}

// Works in two passes when the cache is missing: the first loads the achievements and calls this
// function again from the handler, and the second finds the cache and decides whether to report.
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
        // Released before the load because the handler locks the same mutex. A service that
        // answers inside the call would otherwise block on a lock its own thread holds.
        lock.unlock();
        // percent and identifier are captured by value, since the caller's string may be gone by
        // the time the service answers.
        service->LoadAchievements([percent, identifier](bool ok, const std::vector<GameCenterAchievement>& loaded) {
            if (!ok)
            {
                ConsolePrintf("Failed to populate achievement cache\n");
                return;
            }
            {
                GameCenterState& s = State();
                std::lock_guard<std::mutex> cacheLock(s.cacheMutex);
                // Set even when the list is empty. That is what ends the recursion: the call below
                // then finds a cache and does not load again.
                s.achievementCache.emplace();
                for (const GameCenterAchievement& achievement : loaded)
                {
                    ConsolePrintf("Adding to cache %s - %f\n", achievement.identifier.c_str(), achievement.percentComplete);
                    (*s.achievementCache)[achievement.identifier] = achievement;
                }
            }
            // Called once the inner scope has released cacheMutex, which the new call locks at its
            // start.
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
        // Only progress goes out. With 40 cached, 30 and 40 are turned away and 55 is reported;
        // once 100 is cached nothing more is. The negated comparison also turns away a NaN
        // percent, which compares false with everything.
        if (it->second.percentComplete >= 100.0 || !(percent > it->second.percentComplete))
            ConsolePrintf("Already reported %s\n", identifier.c_str());
        else
        {
            // Raised before the service has answered, so a second call with the same percent in
            // the meantime counts as already reported.
            it->second.percentComplete = percent;
            report = it->second;
        }
    }
    else
    {
        // An identifier the service did not list is reported whatever its percent, even 0, and
        // takes the banner setting of this moment.
        GameCenterAchievement achievement;
        achievement.identifier = identifier;
        achievement.percentComplete = percent;
        achievement.showsCompletionBanner = state.showCompletionBanner;
        cache[identifier] = achievement;
        report = achievement;
    }
    // From here on only the copy in report is used, so the service is called without the lock and
    // its handler is free to use the cache.
    lock.unlock();
    if (!report)
    {
        // Progress that was already reported answers 0, the same as a failure, so a script cannot
        // tell the two apart by the argument.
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

bool GameCenterUnderage()
{
    return IsGameCenterSupported() && Service()->IsUnderage();
}

// The service's list goes two ways: into the cache that GameCenterReportProgress compares against,
// and to deliver. After a failure deliver gets an empty list and the cache stays as it was.
void GameCenterLoadAchievements(std::function<void(const std::vector<GameCenterAchievement>&)> deliver)
{
    if (!IsGameCenterSupported())
    {
        // Even the refusal goes through the queue, so deliver never runs inside this call and the
        // caller need not expect re-entry.
        QueueGameCenterTask([deliver = std::move(deliver)]() { deliver({}); });
        return;
    }
    Service()->LoadAchievements([deliver = std::move(deliver)](bool ok, const std::vector<GameCenterAchievement>& loaded) {
        if (!ok)
        {
            ConsolePrintf("Failed to load achievements\n");
            QueueGameCenterTask([deliver]() { deliver({}); });
            return;
        }
        ConsolePrintf("Achievements loaded %d\n", static_cast<int>(loaded.size()));
        {
            GameCenterState& state = State();
            std::lock_guard<std::mutex> lock(state.cacheMutex);
            // Starts from an empty map, so entries the service no longer lists disappear, as do
            // percents raised here that it does not know of. If an identifier occurs twice the
            // later one stays, while deliver still gets the whole list.
            state.achievementCache.emplace();
            for (size_t i = 0; i < loaded.size(); ++i)
            {
                ConsolePrintf("Nr %d: %s - %d - %lld\n", static_cast<int>(i), loaded[i].identifier.c_str(),
                              loaded[i].completed ? 1 : 0, static_cast<long long>(loaded[i].lastReportedDate));
                (*state.achievementCache)[loaded[i].identifier] = loaded[i];
            }
        }
        // Both are copied into the task: loaded is the service's reference, and the record
        // outlives this handler.
        QueueGameCenterTask([deliver, loaded]() { deliver(loaded); });
    });
}

void GameCenterLoadScores(const GameCenterLeaderboardQuery& query,
                          std::function<void(bool, const GameCenterLeaderboardResult&)> deliver)
{
    if (!IsGameCenterSupported())
    {
        QueueGameCenterTask([deliver = std::move(deliver)]() { deliver(false, {}); });
        return;
    }
    Service()->LoadScores(query, [deliver = std::move(deliver)](bool ok, const GameCenterLeaderboardResult& result) {
        if (!ok)
            ConsolePrintf("Failed to load scores\n");
        else
        {
            for (size_t i = 0; i < result.scores.size(); ++i)
                ConsolePrintf("Nr %d: %s - %s - %lld\n", static_cast<int>(i), result.scores[i].playerID.c_str(),
                              result.scores[i].formattedValue.c_str(), static_cast<long long>(result.scores[i].date));
            // A missing score of the local player is only logged; the result is still delivered as
            // a success.
            if (!result.localPlayerScore)
                ConsolePrintf("No local player score found\n");
        }
        // After a failure deliver gets a blank result, whatever the service left in its own.
        QueueGameCenterTask([deliver, ok, result]() { deliver(ok, ok ? result : GameCenterLeaderboardResult{}); });
    });
}

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs,
                         std::function<void(const std::vector<GameCenterPlayer>&)> deliver)
{
    // An empty request never reaches the service. It is also tested first, so it does not cause
    // the support check or its warning. Either way the script still gets the trigger that ends its
    // wait.
    if (playerIDs.empty() || !IsGameCenterSupported())
    {
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
        return;
    }
    Service()->LoadPlayers(playerIDs, [deliver = std::move(deliver)](bool ok, const std::vector<GameCenterPlayer>& players) {
        if (!ok || players.empty())
            ConsolePrintf("Error while loading user list\n");
        else
            QueueGameCenterTask([deliver, players]() { deliver(players); });
        // Queued on both paths and after the players, so when the trigger runs the list has
        // already been handed over.
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    });
}

void GameCenterLoadAchievementDescriptions(
    std::function<void(const std::vector<GameCenterAchievementDescription>&)> deliver)
{
    // Shared by the refusal and the failed load. The clear is queued first, so the trigger finds
    // an empty list and not that of an earlier load. It captures nothing, so the handler can keep
    // its own copy.
    auto failed = []() {
        QueueGameCenterCallback("ClearAchievementDescriptions", 0);
        QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
    };
    if (!IsGameCenterSupported())
    {
        failed();
        return;
    }
    Service()->LoadAchievementDescriptions(
        [deliver = std::move(deliver), failed](bool ok, const std::vector<GameCenterAchievementDescription>& loaded) {
            if (!ok)
            {
                ConsolePrintf("Failed to load achievement descriptions\n");
                failed();
                return;
            }
            if (loaded.empty())
                ConsolePrintf("Achievement description loading was successful but none were returned\n");
            // An empty list from a successful load is delivered too; only a failure takes the
            // clearing path.
            QueueGameCenterTask([deliver, loaded]() { deliver(loaded); });
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
        });
}

// The only place that holds both mutexes, the queue's first and then the cache's. Code that ever
// needs both must take them in this order to avoid a deadlock. The invoker is kept.
void ResetGameCenterForTests()
{
    GameCenterState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.clear();
    state.supported.reset();
    std::lock_guard<std::mutex> cacheLock(state.cacheMutex);
    state.achievementCache.reset();
    state.showCompletionBanner = false;
    state.playerPhoto.reset();
}
} // namespace Tarne
