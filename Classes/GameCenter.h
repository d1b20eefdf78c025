#pragma once
// The game-centre glue: requests from the scripts' social platform, answered by calling static
// methods of the managed "GameCenterPlatform" class by name, at once or through a queue that the
// frame drains one record per frame. A host without a game centre refuses every request the way
// the phone does when the service is missing.

#include <cstdint>
#include <string>

namespace Tarne
{
// The argument that means "call without an argument".
constexpr int32_t kGameCenterNoArgument = -1000;

// Calls GameCenterPlatform.method(argument) in script; installed by the scripting layer. Without
// one the method cannot be found.
using GameCenterInvoker = bool (*)(const char* method, int32_t argument);
void SetGameCenterInvoker(GameCenterInvoker invoker);

void InvokeGameCenterCallback(const char* method, int32_t argument = kGameCenterNoArgument);
// Any thread. method must be a constant text: records keep the pointer.
void QueueGameCenterCallback(const char* method, int32_t argument = kGameCenterNoArgument);
// Main thread, once per frame: delivers the oldest queued record, if any.
void RunGameCenterCallbacks();

// Whether the host has a game centre; the first call prints the warning when it has none.
bool IsGameCenterSupported();
void GameCenterAuthenticate();
bool GameCenterIsAuthenticated();
std::string GameCenterUserName();
std::string GameCenterUserID();
void GameCenterLoadFriends();
void GameCenterShowDefaultAchievementBanner(bool show);
// Reports percent for identifier once it is above what was reported; answers through the
// queued "ProgressCallbackWrapper".
void GameCenterReportProgress(double percent, const std::string& identifier);
void GameCenterResetAllAchievements();
void GameCenterReportScore(int64_t value, const std::string& category);

void ResetGameCenterForTests();
} // namespace Tarne
