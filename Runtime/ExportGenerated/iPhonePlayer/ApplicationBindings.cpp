/*
 * Answers the scripts' Application calls by forwarding them to the player's services: levels,
 * quitting, paths, logging, platform queries and user authorization. Most functions convert their
 * arguments, call one service and convert the result back. Some answers are fixed for this player,
 * such as those about the editor and the web player. Log messages flow the other way: once a
 * script defines a callback, the log service calls a native function here that invokes the managed
 * method, attaching the current thread when needed. Asynchronous work comes back as a managed
 * operation object.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/ApplicationBindings.h"
#include "Runtime/Mono/ScriptHandles.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/EngineVersion.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Runtime/Utilities/UserAuthorizationManager.h"

#include <mono/metadata/appdomain.h>

#include <csignal>
#include <cstdlib>

namespace Tarne
{
namespace
{
// The folder, created with its parents when missing; empty when there is none or it cannot be.
std::string EnsuredFolder(const std::string& folder)
{
    // The tests run in order, so creation is attempted only for a non-empty path that does not
    // exist yet.
    if (folder.empty() || (!IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder)))
        return std::string();
    return folder;
}

void InvokeLogCallback(ScriptingMethod* method, const std::string& message, const std::string& stackTrace, int type)
{
    ScriptingInvocation invocation(method);
    // Arguments are positional, so the order of message, stack trace and type must match the
    // managed method's parameters.
    invocation.Arguments().AddString(message.c_str());
    invocation.Arguments().AddString(stackTrace.c_str());
    invocation.Arguments().AddInt(type);
    invocation.Invoke();
}

// Every message of the log service goes to the managed Application.CallLogCallback while the
// scripts have a callback. The log service never re-enters it from the message it is handling.
// A threaded callback also hears native threads the runtime has never seen: such a thread is
// attached for the call (the runtime aborts on one that is not), or skipped when no attachment is free.
void ForwardLogToScripts(const std::string& message, const std::string& stackTrace, int type)
{
    // Without a scripting manager there is no one to deliver to, so the message is dropped here.
    if (GetScriptingManagerPtr() == nullptr)
        return;
    // Remembered so that the end of the function undoes only an attachment made here. The
    // attachment has to come before the method lookup and the call.
    const bool attach = !Scripting::IsCurrentThreadAttached();
    if (attach && Scripting::AttachCurrentThread(mono_get_root_domain()) == 0)
        return;
    if (ScriptingMethod* method = Scripting::GetCommonMethod(kCommonCallLogCallback))
        InvokeLogCallback(method, message, stackTrace, type);
    // A thread that was already attached stays attached, since its managed code may still be
    // running further up the stack.
    if (attach)
        Scripting::DetachCurrentThread();
}
} // namespace

void Application_CUSTOM_Quit()
{
    // Only records the request and returns; the process does not end inside this call, which
    // leaves room for CancelQuit to withdraw it.
    if (InputManager* input = GetInputManager())
        input->quitRequested = true;
}

void Application_CUSTOM_CancelQuit()
{
    if (InputManager* input = GetInputManager())
        input->quitRequested = false;
}

int Application_CUSTOM_get_loadedLevel()
{
    return GetLoadedLevel();
}

ScriptingStringPtr Application_CUSTOM_get_loadedLevelName()
{
    return MonoStringNew(GetLoadedLevelName());
}

ScriptingObjectPtr Application_CUSTOM_LoadLevelAsync(ScriptingStringPtr levelName, int index, MonoBoolean additive,
                                                     MonoBoolean mustCompleteNextFrame)
{
    std::string levelPath;
    std::string sharedAssetsPath;
    // Filled in by GetLevelPaths together with the two paths; the operation uses this index, not
    // the one the script passed.
    int resolvedIndex = -1;
    // Reports the level that is not in the build itself.
    if (!GetLevelPaths(ManagedStringArg{levelName}.ToUtf8(), index, levelPath, sharedAssetsPath, resolvedIndex))
        return nullptr;
    // The native operation is wrapped for the script, which can then follow the load while it
    // runs. Additive chooses between adding to the current level and replacing it.
    return Scripting::CreateManagedAsyncOperation(PreloadLevelOperation::Create(
        levelPath, sharedAssetsPath, resolvedIndex, additive != 0 ? kLoadLevelAdditive : kLoadLevelSingle,
        mustCompleteNextFrame != 0));
}

MonoBoolean Application_CUSTOM_get_isLoadingLevel()
{
    return IsLoadingLevel() ? 1 : 0;
}

int Application_CUSTOM_get_levelCount()
{
    return GetLevelCount();
}

// Levels are never streamed on this player: every built level is there in full.
float Application_CUSTOM_GetStreamProgressForLevelByName(ScriptingStringPtr)
{
    return 1.0f;
}

float Application_CUSTOM_GetStreamProgressForLevel(int levelIndex)
{
    // Any level in the build counts as fully there, any other index as absent: with five levels, 4
    // gives 1 and both 5 and -1 give 0.
    return levelIndex >= 0 && levelIndex < GetLevelCount() ? 1.0f : 0.0f;
}

int Application_CUSTOM_get_streamedBytes()
{
    return 0;
}

MonoBoolean Application_CUSTOM_CanStreamedLevelBeLoadedByName(ScriptingStringPtr levelName)
{
    const std::string name = ManagedStringArg{levelName}.ToUtf8();
    const BuildSettings* build = GetBuildSettings();
    // The build's own level list is asked first; a name it does not know, or a missing list, falls
    // through to the general check.
    if (build != nullptr && build->GetLevelIndexByName(name) >= 0)
        return 1;
    return CanStreamedLevelBeLoaded(name) ? 1 : 0;
}

MonoBoolean Application_CUSTOM_CanStreamedLevelBeLoaded(int levelIndex)
{
    // Uses the same range as the progress query, so the two always agree on an index.
    return levelIndex >= 0 && levelIndex < GetLevelCount() ? 1 : 0;
}

MonoBoolean Application_CUSTOM_get_isPlaying()
{
    return IsWorldPlaying() ? 1 : 0;
}

MonoBoolean Application_CUSTOM_get_isEditor()
{
    return 0;
}

MonoBoolean Application_CUSTOM_get_isWebPlayer()
{
    return 0;
}

int Application_CUSTOM_get_platform()
{
    return GetScriptPlatformServices().GetRuntimePlatform();
}

// The file name may name subfolders but never leave the documents folder, which a fresh home lacks.
void Application_CUSTOM_CaptureScreenshot(ScriptingStringPtr fileName, int superSize)
{
    const std::string name = ManagedStringArg{fileName}.ToUtf8();
    // The check comes before the folder is created and the capture requested, so a refused name
    // has no effect beyond the logged error.
    if (!PathStaysInside(name))
    {
        ErrorAtLine("Refused to capture a screenshot to " + name + ": the file name leaves the documents folder",
                    __LINE__);
        return;
    }
    // Queues a request with the full path; the folder is created first because a capture needs
    // somewhere to write.
    RequestScreenshot(AppendPathName(EnsuredFolder(GetDocumentsFolder()), name), superSize);
}

MonoBoolean Application_CUSTOM_get_runInBackground()
{
    return GetRunInBackground() ? 1 : 0;
}

void Application_CUSTOM_set_runInBackground(MonoBoolean run)
{
    SetRunInBackground(run != 0);
}

ScriptingStringPtr Application_CUSTOM_get_dataPath()
{
    // The data folder lies inside the app's contents; unlike the two writable folders below, it is
    // reported without being created.
    return MonoStringNew(AppendPathName(GetAppContentsPath(), "Data"));
}

ScriptingStringPtr Application_CUSTOM_get_streamingAssetsPath()
{
    // Streaming assets sit in Raw below the data folder, so this path must change along with the
    // data path.
    return MonoStringNew(AppendPathName(AppendPathName(GetAppContentsPath(), "Data"), "Raw"));
}

ScriptingStringPtr Application_CUSTOM_get_persistentDataPath()
{
    // Reading this property can create the folder as a side effect. If that fails, the script gets
    // an empty string and not a path it cannot use.
    return MonoStringNew(EnsuredFolder(GetDocumentsFolder()));
}

ScriptingStringPtr Application_CUSTOM_get_temporaryCachePath()
{
    // Behaves like the persistent path, but in the caches folder.
    return MonoStringNew(EnsuredFolder(GetCachesFolder()));
}

ScriptingStringPtr Application_CUSTOM_get_srcValue()
{
    const PlayerSettings* settings = GetPlayerSettings();
    // Without player settings the script gets an empty string, never null from a missing object.
    return MonoStringNew(settings != nullptr ? settings->srcValue : std::string());
}

ScriptingStringPtr Application_CUSTOM_get_absoluteURL()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return MonoStringNew(settings != nullptr ? settings->absoluteURL : std::string());
}

// There is no hosting page: the call is only logged.
void Application_CUSTOM_Internal_ExternalCall(ScriptingStringPtr script)
{
    // The script text is passed as an argument, not as the format, so a percent sign in it is
    // printed as it stands.
    LogAtLine(Format("External Call: %s", ManagedStringArg{script}.ToUtf8().c_str()), __LINE__);
}

ScriptingStringPtr Application_CUSTOM_get_tarneVersion()
{
    return MonoStringNew(kEngineVersion);
}

int Application_CUSTOM_GetBuildTarneVersion()
{
    const BuildSettings* build = GetBuildSettings();
    // Yields 0 when the build settings are not loaded.
    return build != nullptr ? static_cast<int>(build->GetNumericVersion()) : 0;
}

int Application_CUSTOM_GetNumericTarneVersion(ScriptingStringPtr version)
{
    // Turns a version string into the numeric form, so versions can be compared as numbers instead
    // of as text.
    return static_cast<int>(VersionStringToNumber(ManagedStringArg{version}.ToUtf8().c_str()));
}

MonoBoolean Application_CUSTOM_get_webSecurityEnabled()
{
    return 0;
}

ScriptingStringPtr Application_CUSTOM_get_webSecurityHostUrl()
{
    return MonoStringNew("");
}

void Application_CUSTOM_OpenURL(ScriptingStringPtr url)
{
    GetScriptPlatformServices().OpenURL(ManagedStringArg{url}.ToUtf8());
}

// A test hook: ends the process in one of three ways on request.
void Application_CUSTOM_CommitSuicide(int mode)
{
    // Mode 0 raises a segmentation fault signal, 1 logs a fatal error and 2 aborts. Any other
    // value falls through and returns.
    if (mode == 0)
    {
        ConsolePrintf("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        // The signal is raised explicitly because really dereferencing null is undefined behaviour
        // that a compiler may remove.
        std::raise(SIGSEGV);
        // Reached only if a signal handler returns or the signal is ignored; it makes sure the
        // process still ends.
        std::abort();
    }
    if (mode == 1)
        LogMessageEntry("Intentionally caused fatal error", 0, __FILE__, __LINE__, 32785, 0, 0);
    else if (mode == 2)
        std::abort();
}

int Application_CUSTOM_get_targetFrameRate()
{
    return GetTargetFrameRate();
}

void Application_CUSTOM_set_targetFrameRate(int frameRate)
{
    SetTargetFrameRate(frameRate);
}

int Application_CUSTOM_get_systemLanguage()
{
    return GetScriptPlatformServices().GetSystemLanguage();
}

void Application_CUSTOM_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    // Undefining the callback passes null, which takes the forwarder out of the log service. The
    // threaded flag asks for messages from other threads too, the case for which the forwarder
    // attaches threads.
    SetLogCallback(defined != 0 ? &ForwardLogToScripts : nullptr, threaded != 0);
}

int Application_CUSTOM_get_backgroundLoadingPriority()
{
    const PreloadManager* preload = GetPreloadManagerPtr();
    // Reading the priority tolerates a missing preload manager and reports 0.
    return preload != nullptr ? preload->GetThreadPriority() : 0;
}

void Application_CUSTOM_set_backgroundLoadingPriority(int priority)
{
    GetPreloadManager().SetThreadPriority(priority);
}

int Application_CUSTOM_get_internetReachability()
{
    return GetScriptPlatformServices().GetInternetReachability();
}

ScriptingObjectPtr Application_CUSTOM_RequestUserAuthorization(int modes)
{
    // The answer is not known yet when this returns; the script waits on the operation and then
    // asks HasUserAuthorization.
    return Scripting::CreateManagedAsyncOperation(GetAuthorizationManager().RequestUserAuthorization(modes));
}

MonoBoolean Application_CUSTOM_HasUserAuthorization(int modes)
{
    return GetAuthorizationManager().HasUserAuthorization(modes) ? 1 : 0;
}

// Granted answers are not remembered across runs.
void Application_CUSTOM_ReplyToUserAuthorizationRequest(MonoBoolean granted, MonoBoolean /*remember*/)
{
    // Any nonzero byte counts as granted and is normalized to 1 before it is passed on.
    GetAuthorizationManager().ReplyToUserAuthorizationRequest(granted != 0 ? 1 : 0);
}

int Application_CUSTOM_GetUserAuthorizationRequestMode_Internal()
{
    // Tells the script which modes are being asked for, so that it can word its prompt before
    // replying.
    return GetAuthorizationManager().GetRequestedModes();
}
} // namespace Tarne
