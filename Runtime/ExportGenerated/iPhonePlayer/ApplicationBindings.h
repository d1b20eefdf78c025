/*
 * Declares the static script calls for application state: quitting, level loading, paths, logging,
 * platform facts and user authorization. No function takes a self argument. Text crosses as
 * managed strings, flags as MonoBoolean and enumerations as plain int. Two calls return a managed
 * operation object, because their work finishes later.
 */
#pragma once
// Internal calls of Application.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Static calls without a receiver.
void Application_CUSTOM_Quit();
// Takes back a quit request that has not been acted on yet.
void Application_CUSTOM_CancelQuit();
int Application_CUSTOM_get_loadedLevel();
ScriptingStringPtr Application_CUSTOM_get_loadedLevelName();
// Null, after the build-settings error, for a level that is not in the build.
ScriptingObjectPtr Application_CUSTOM_LoadLevelAsync(ScriptingStringPtr levelName, int index, MonoBoolean additive,
                                                     MonoBoolean mustCompleteNextFrame);
MonoBoolean Application_CUSTOM_get_isLoadingLevel();
// The upper bound for level indices: the calls that test an index accept 0 up to this count minus
// one.
int Application_CUSTOM_get_levelCount();
float Application_CUSTOM_GetStreamProgressForLevelByName(ScriptingStringPtr levelName);
float Application_CUSTOM_GetStreamProgressForLevel(int levelIndex);
int Application_CUSTOM_get_streamedBytes();
// Accepts names outside the build's level list too, if the fallback check finds them; the index
// form knows only built levels.
MonoBoolean Application_CUSTOM_CanStreamedLevelBeLoadedByName(ScriptingStringPtr levelName);
MonoBoolean Application_CUSTOM_CanStreamedLevelBeLoaded(int levelIndex);
MonoBoolean Application_CUSTOM_get_isPlaying();
MonoBoolean Application_CUSTOM_get_isEditor();
MonoBoolean Application_CUSTOM_get_isWebPlayer();
int Application_CUSTOM_get_platform();
// A relative name is placed in the documents folder; one that would leave it is logged as an error
// and ignored.
void Application_CUSTOM_CaptureScreenshot(ScriptingStringPtr fileName, int superSize);
MonoBoolean Application_CUSTOM_get_runInBackground();
void Application_CUSTOM_set_runInBackground(MonoBoolean run);
ScriptingStringPtr Application_CUSTOM_get_dataPath();
ScriptingStringPtr Application_CUSTOM_get_streamingAssetsPath();
// May create the folder, and is empty when that is impossible. The cache path follows the same
// rule.
ScriptingStringPtr Application_CUSTOM_get_persistentDataPath();
ScriptingStringPtr Application_CUSTOM_get_temporaryCachePath();
ScriptingStringPtr Application_CUSTOM_get_srcValue();
ScriptingStringPtr Application_CUSTOM_get_absoluteURL();
void Application_CUSTOM_Internal_ExternalCall(ScriptingStringPtr script);
ScriptingStringPtr Application_CUSTOM_get_tarneVersion();
int Application_CUSTOM_GetBuildTarneVersion();
int Application_CUSTOM_GetNumericTarneVersion(ScriptingStringPtr version);
MonoBoolean Application_CUSTOM_get_webSecurityEnabled();
ScriptingStringPtr Application_CUSTOM_get_webSecurityHostUrl();
void Application_CUSTOM_OpenURL(ScriptingStringPtr url);
// Modes 0 to 2 are recognized; others do nothing.
void Application_CUSTOM_CommitSuicide(int mode);
int Application_CUSTOM_get_targetFrameRate();
void Application_CUSTOM_set_targetFrameRate(int frameRate);
int Application_CUSTOM_get_systemLanguage();
// Call with defined set to zero to stop forwarding; threaded then no longer matters to scripts.
void Application_CUSTOM_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded);
int Application_CUSTOM_get_backgroundLoadingPriority();
void Application_CUSTOM_set_backgroundLoadingPriority(int priority);
int Application_CUSTOM_get_internetReachability();
ScriptingObjectPtr Application_CUSTOM_RequestUserAuthorization(int modes);
MonoBoolean Application_CUSTOM_HasUserAuthorization(int modes);
// The remember flag is accepted but has no effect on this player.
void Application_CUSTOM_ReplyToUserAuthorizationRequest(MonoBoolean granted, MonoBoolean remember);
int Application_CUSTOM_GetUserAuthorizationRequestMode_Internal();
} // namespace Tarne
