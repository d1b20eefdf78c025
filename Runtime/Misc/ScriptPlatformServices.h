#pragma once
// What the scripts' engine calls need of the application shell: the touch table, the motion
// sensors, the device orientation, the preference store, device facts, URLs, the screenshot,
// the cursor, the scripts' displays, downloads, movies, location, the on-screen keyboard, the
// game centre and the notifications. The base class is the "no shell" implementation: no
// touches, zero vectors, refused preference writes, empty texts, nothing downloaded, played,
// located or notified. The shell
// installs its own derived object when it starts; tests install doubles. Main thread only,
// except where a call says otherwise.

#include "Runtime/Input/TouchRecord.h"
#include "Runtime/Utilities/GameCenterRecords.h"
#include "Runtime/Utilities/LocationRecord.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/WWW.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarne
{
// What a script's on-screen keyboard is opened with.
struct ScriptKeyboardOptions
{
    std::string text;
    std::string placeholder;
    int type = 0;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};

class ScriptPlatformServices
{
public:
    virtual ~ScriptPlatformServices() = default;

    // Touches of the frame just closed.
    virtual int GetTouchCount() { return 0; }
    // False, and nothing written, when there is no index-th touch.
    virtual bool GetTouchRecord(int /*index*/, TouchRecord& /*record*/) { return false; }
    // g, in the interface orientation's axes.
    virtual Vector3f GetLastAcceleration() { return Vector3f::zero; }
    // 0 unknown, 1 portrait .. 4 landscape right, 5 face up, 6 face down.
    virtual int GetDeviceOrientation() { return 0; }

    // Preferences. Keys are UTF-8; a setter answers false when the value could not be stored.
    virtual bool PrefsSetInt(const char* /*key*/, int32_t /*value*/) { return false; }
    virtual bool PrefsSetFloat(const char* /*key*/, float /*value*/) { return false; }
    virtual bool PrefsSetString(const char* /*key*/, const char* /*value*/) { return false; }
    virtual int32_t PrefsGetInt(const char* /*key*/, int32_t defaultValue) { return defaultValue; }
    virtual float PrefsGetFloat(const char* /*key*/, float defaultValue) { return defaultValue; }
    virtual std::string PrefsGetString(const char* /*key*/, const char* defaultValue) { return defaultValue; }
    virtual bool PrefsHasKey(const char* /*key*/) { return false; }
    virtual void PrefsDeleteKey(const char* /*key*/) {}
    virtual void PrefsDeleteAll() {}
    virtual void PrefsSave() {}

    // The managed RuntimePlatform code Application.platform answers: 8, the iPhone player (the
    // touch paths), unless the shell runs as the desktop player. That is 2, WindowsPlayer: the enum
    // has no Linux player, and 2 is the desktop player the game's cameras and the GUI's keys test for.
    static constexpr int kIPhonePlayerPlatform = 8;
    static constexpr int kDesktopPlayerPlatform = 2;
    virtual int GetRuntimePlatform() { return kIPhonePlayerPlatform; }

    virtual std::string GetOperatingSystem() { return std::string(); }
    virtual std::string GetDeviceUniqueIdentifier() { return std::string(); }
    virtual std::string GetDeviceName() { return std::string(); }
    // The hardware model identifier.
    virtual std::string GetMachineName() { return std::string(); }
    // 0..39 known languages, 40 any other.
    virtual int GetSystemLanguage() { return 40; }
    // 0 not reachable, 1 carrier data network, 2 local network.
    virtual int GetInternetReachability() { return 0; }
    virtual void OpenURL(const std::string& /*url*/) {}

    virtual bool GetShowCursor() { return true; }
    virtual void SetShowCursor(bool /*show*/) {}
    virtual bool GetLockCursor() { return false; }
    virtual void SetLockCursor(bool /*lock*/) {}
    // Seconds; -1 never dims, -2 the system's setting.
    virtual int GetSleepTimeout() { return -2; }

    // The platform's download, already started, holding one reference for the caller; null when
    // none could be made.
    virtual WWW* CreateWWW(const char* /*url*/, const uint8_t* /*postData*/, int /*postLength*/,
                           const WWWHeaders& /*headers*/, bool /*cached*/, int /*cacheVersion*/, uint32_t /*crc*/)
    {
        return nullptr;
    }

    // Device. color: red, green, blue and alpha bytes of the movie's background.
    virtual bool PlayMovie(const std::string& /*path*/, const uint8_t /*color*/[4], int /*controlMode*/,
                           int /*scalingMode*/)
    {
        return false;
    }
    virtual void Vibrate() {}
    virtual int GetDeviceGeneration() { return 0; }
    virtual std::string GetSystemVersion() { return std::string(); }
    virtual void SetRequestedScreenOrientation(int /*orientation*/) {}

    // Location: 0 stopped, 1 initializing, 2 running, 3 failed.
    virtual int GetLocationServiceStatus() { return 0; }
    virtual LocationRecord GetLastLocation() { return LocationRecord(); }
    // Metres. While the service runs it goes on as it is and the settings wait for the next start.
    virtual void StartLocationService(float /*desiredAccuracy*/, float /*updateDistance*/) {}
    virtual void StopLocationService() {}

    // The on-screen keyboard of a script: the opaque handle the shell gave the script, null when
    // it made none; every call takes a null one as it is. A handle is freed by its finalizer,
    // which may run on any thread.
    virtual void* CreateKeyboard(const ScriptKeyboardOptions& /*options*/) { return nullptr; }
    virtual void DestroyKeyboard(void* /*keyboard*/) {}
    virtual std::string GetKeyboardText(void* /*keyboard*/) { return std::string(); }
    virtual void SetKeyboardText(void* /*keyboard*/, const std::string& /*text*/) {}
    virtual void SetKeyboardActive(void* /*keyboard*/, bool /*active*/) {}
    virtual bool IsKeyboardDone(void* /*keyboard*/) { return false; }

    // A script display is the opaque handle the shell gave the scripts; one that is unknown or
    // gone answers zeros.
    virtual void GetDisplaySystemExtent(void* /*display*/, int& width, int& height) { width = height = 0; }
    virtual void GetDisplayRenderingBuffers(void* /*display*/, void*& color, void*& depth) { color = depth = nullptr; }
    virtual void SetDisplayRenderingResolution(void* /*display*/, int /*width*/, int /*height*/) {}

    // Game centre. Answers reach script through the invoker on the main thread, at once or
    // through the queue that the frame drains; loads hand their results to deliver there.
    virtual void SetGameCenterInvoker(GameCenterInvoker /*invoker*/) {}
    // Any thread. method must be a constant text: the queue keeps the pointer.
    virtual void QueueGameCenterCallback(const char* /*method*/, int32_t /*argument*/) {}
    virtual void GameCenterAuthenticate() {}
    virtual bool GameCenterIsAuthenticated() { return false; }
    // The photo the last sign-in loaded, once.
    virtual bool GameCenterTakePlayerPhoto(GameCenterPhoto& /*photo*/) { return false; }
    virtual std::string GameCenterUserName() { return std::string(); }
    virtual std::string GameCenterUserID() { return std::string(); }
    virtual bool GameCenterUnderage() { return false; }
    virtual void GameCenterLoadFriends() {}
    virtual void GameCenterShowDefaultAchievementBanner(bool /*show*/) {}
    virtual void GameCenterReportProgress(double /*percent*/, const std::string& /*identifier*/) {}
    virtual void GameCenterResetAllAchievements() {}
    virtual void GameCenterReportScore(int64_t /*value*/, const std::string& /*category*/) {}
    virtual void GameCenterLoadAchievements(std::function<void(const std::vector<GameCenterAchievement>&)> /*deliver*/)
    {
    }
    // deliver(false, {}) after a failure; it always runs, so that a waiting leaderboard ends.
    virtual void GameCenterLoadScores(const GameCenterLeaderboardQuery& /*query*/,
                                      std::function<void(bool ok, const GameCenterLeaderboardResult&)> deliver)
    {
        deliver(false, GameCenterLeaderboardResult());
    }
    virtual void GameCenterLoadUsers(const std::vector<std::string>& /*playerIDs*/,
                                     std::function<void(const std::vector<GameCenterPlayer>&)> /*deliver*/)
    {
    }
    virtual void GameCenterLoadAchievementDescriptions(
        std::function<void(const std::vector<GameCenterAchievementDescription>&)> /*deliver*/)
    {
    }

    // Local and remote notifications. A local notification is the opaque handle the shell gave
    // the scripts, null when it made none; every call takes a null one as it is. Its finalizer
    // frees it, on any thread.
    virtual void* CreateLocalNotification() { return nullptr; }
    virtual void DestroyLocalNotification(void* /*notification*/) {}
    virtual void SetLocalNotificationFireDate(void* /*notification*/, double /*secondsSinceReferenceDate*/) {}
    // A null text clears.
    virtual void SetLocalNotificationAlertBody(void* /*notification*/, const char* /*text*/) {}
    virtual void SetLocalNotificationBadgeNumber(void* /*notification*/, int /*number*/) {}
    virtual void SetLocalNotificationSoundName(void* /*notification*/, const char* /*text*/) {}
    // Null when there is none.
    virtual const char* GetLocalNotificationDefaultSoundName() { return nullptr; }
    virtual void ScheduleLocalNotification(const void* /*notification*/) {}
    virtual void CancelAllLocalNotifications() {}
    // Received while the engine runs.
    virtual int GetLocalNotificationCount() { return 0; }
    virtual void ClearLocalNotifications() {}
    virtual void ClearRemoteNotifications() {}
    virtual void RegisterForRemoteNotificationTypes(int /*types*/) {}
    // The push token's bytes, or null (and length 0) when there is none.
    virtual const uint8_t* GetDeviceToken(size_t& length)
    {
        length = 0;
        return nullptr;
    }
};

// Never null: without an installed object, the base implementation.
ScriptPlatformServices& GetScriptPlatformServices();
// Null restores the base implementation; the object stays the caller's and must outlive it.
void SetScriptPlatformServices(ScriptPlatformServices* services);
} // namespace Tarne
