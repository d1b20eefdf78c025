#pragma once
// Internal calls of GameCenterPlatform and GcLeaderboard.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
// Game Center. The calls start work; answers reach GameCenterPlatform's static entry points (and
// a GcLeaderboard's instance ones) on the main thread, at once or through the callback queue.
void GameCenterPlatform_CUSTOM_Internal_Authenticate();
MonoBoolean GameCenterPlatform_CUSTOM_Internal_Authenticated();
ScriptingStringPtr GameCenterPlatform_CUSTOM_Internal_UserName();
ScriptingStringPtr GameCenterPlatform_CUSTOM_Internal_UserID();
MonoBoolean GameCenterPlatform_CUSTOM_Internal_Underage();
ScriptingObjectPtr GameCenterPlatform_CUSTOM_Internal_UserImage();
void GameCenterPlatform_CUSTOM_Internal_LoadFriends();
void GameCenterPlatform_CUSTOM_Internal_LoadAchievementDescriptions();
void GameCenterPlatform_CUSTOM_Internal_LoadAchievements();
void GameCenterPlatform_CUSTOM_Internal_ReportProgress(ScriptingStringPtr identifier, double percent);
void GameCenterPlatform_CUSTOM_Internal_ReportScore(int64_t score, ScriptingStringPtr category);
void GameCenterPlatform_CUSTOM_Internal_LoadScores(ScriptingStringPtr category);
void GameCenterPlatform_CUSTOM_Internal_ShowAchievementsUI();
void GameCenterPlatform_CUSTOM_Internal_ShowLeaderboardUI();
void GameCenterPlatform_CUSTOM_Internal_ShowSpecificLeaderboardUI(ScriptingStringPtr category, int timeScope);
void GameCenterPlatform_CUSTOM_Internal_LoadUsers(ScriptingArrayPtr userIDs);
void GameCenterPlatform_CUSTOM_Internal_ResetAllAchievements();
void GameCenterPlatform_CUSTOM_Internal_ShowDefaultAchievementBanner(MonoBoolean show);
void GcLeaderboard_CUSTOM_Internal_LoadScores(ScriptingObjectPtr self, ScriptingStringPtr category, int from, int count,
                                              int playerScope, int timeScope);
void GcLeaderboard_CUSTOM_Internal_LoadScoresWithUsers(ScriptingObjectPtr self, ScriptingStringPtr category,
                                                       int timeScope, ScriptingArrayPtr userIDs);
// False without a request (never loaded, or disposed).
MonoBoolean GcLeaderboard_CUSTOM_Loading(ScriptingObjectPtr self);
void GcLeaderboard_CUSTOM_Dispose(ScriptingObjectPtr self);
} // namespace Tarne
