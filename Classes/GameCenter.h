#pragma once
// The game-centre glue: requests from the scripts' social platform, answered by calling static
// methods of the managed "GameCenterPlatform" class by name, at once or through a queue that the
// frame drains one record per frame. Every answer reaches script on the main thread: a call made
// on another thread goes through the queue. A host without a game centre refuses every request
// the way the phone does when the service is missing.

#include "Classes/Host/HostServices.h"
#include "Runtime/Utilities/GameCenterRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarne
{
void SetGameCenterInvoker(GameCenterInvoker invoker);

// On another thread than the main one the call is queued instead.
void InvokeGameCenterCallback(const char* method, int32_t argument = kGameCenterNoArgument);
// Any thread. method must be a constant text: records keep the pointer.
void QueueGameCenterCallback(const char* method, int32_t argument = kGameCenterNoArgument);
// Any thread: task runs on the main thread as one queued record.
void QueueGameCenterTask(std::function<void()> task);
// Main thread, once per frame: delivers the oldest queued record, if any. The record runs after
// the queue's lock is let go, so what it calls may queue again.
void RunGameCenterCallbacks();

// Whether the host has a game centre; the first call prints the warning when it has none.
bool IsGameCenterSupported();
void GameCenterAuthenticate();
bool GameCenterIsAuthenticated();
// Main thread: the photo the last sign-in loaded, once; false when there is none to take.
bool GameCenterTakePlayerPhoto(GameCenterPhoto& photo);
std::string GameCenterUserName();
std::string GameCenterUserID();
void GameCenterLoadFriends();
void GameCenterShowDefaultAchievementBanner(bool show);
// Reports percent for identifier once it is above what was reported; answers through the
// queued "ProgressCallbackWrapper".
void GameCenterReportProgress(double percent, const std::string& identifier);
void GameCenterResetAllAchievements();
void GameCenterReportScore(int64_t value, const std::string& category);
bool GameCenterUnderage();

// The loads below hand their results to deliver on the main thread, through the queue.
// The achievements (empty after a failure); they also replace the achievement cache.
void GameCenterLoadAchievements(std::function<void(const std::vector<GameCenterAchievement>&)> deliver);
// deliver(false, {}) after a failure.
void GameCenterLoadScores(const GameCenterLeaderboardQuery& query,
                          std::function<void(bool ok, const GameCenterLeaderboardResult&)> deliver);
// deliver runs only when players came back; "TriggerUsersCallbackWrapper" is queued after it
// (or alone).
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs,
                         std::function<void(const std::vector<GameCenterPlayer>&)> deliver);
// deliver runs only after a success; "TriggerAchievementDescriptionCallback" is queued after it.
void GameCenterLoadAchievementDescriptions(
    std::function<void(const std::vector<GameCenterAchievementDescription>&)> deliver);

void ResetGameCenterForTests();
} // namespace Tarne
