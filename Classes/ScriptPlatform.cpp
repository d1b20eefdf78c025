/*
 * Connects the engine's script-facing platform interface to the shell's own functions.
 * InstallShellScriptPlatform registers one static object, and script calls then arrive at its
 * virtual methods, which mostly forward to free functions and convert types where the two sides
 * differ. Objects that scripts hold, such as keyboards, notifications and displays, cross as void
 * pointers. The chosen player platform is process-wide: it decides the platform number scripts see
 * and whether IsShellDesktopPlayer holds.
 */
#include "Classes/ScriptPlatform.h"

#include "Classes/DeviceInfo.h"
#include "Classes/DeviceOrientation.h"
#include "Classes/DisplayManager.h"
#include "Classes/GameCenter.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/LocationService.h"
#include "Classes/MotionSensors.h"
#include "Classes/MoviePlayback.h"
#include "Classes/Notifications.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerPrefs.h"
#include "Classes/TouchInput.h"
#include "Runtime/Misc/ScriptPlatformServices.h"

#include <new>
#include <utility>

namespace Tarne
{
namespace
{
// Read afresh by each query, so a call to SetShellPlayerPlatform takes effect at once, whether the
// services are installed before or after it.
PlayerPlatform s_PlayerPlatform = PlayerPlatform::kIPhone;

class ShellScriptPlatform final : public ScriptPlatformServices
{
public:
    // The Tarne:: prefix is needed wherever a method and a free function share a name: without it
    // the method's name hides the function, and a call with matching arguments would recurse
    // without end.
    int GetTouchCount() override { return Tarne::GetTouchCount(); }
    bool GetTouchRecord(int index, TouchRecord& record) override { return Tarne::GetTouchRecord(index, record); }
    Vector3f GetLastAcceleration() override
    {
        // The free function fills three separate floats, which are gathered here into the vector
        // the interface returns.
        Vector3f value;
        Tarne::GetLastAcceleration(value.x, value.y, value.z);
        return value;
    }
    int GetDeviceOrientation() override { return Tarne::GetDeviceOrientation(); }

    bool PrefsSetInt(const char* key, int32_t value) override { return PlayerPrefsSetInt(key, value); }
    bool PrefsSetFloat(const char* key, float value) override { return PlayerPrefsSetFloat(key, value); }
    bool PrefsSetString(const char* key, const char* value) override { return PlayerPrefsSetString(key, value); }
    int32_t PrefsGetInt(const char* key, int32_t defaultValue) override { return PlayerPrefsGetInt(key, defaultValue); }
    float PrefsGetFloat(const char* key, float defaultValue) override { return PlayerPrefsGetFloat(key, defaultValue); }
    std::string PrefsGetString(const char* key, const char* defaultValue) override
    {
        return PlayerPrefsGetString(key, defaultValue);
    }
    bool PrefsHasKey(const char* key) override { return PlayerPrefsHasKey(key); }
    void PrefsDeleteKey(const char* key) override { PlayerPrefsDeleteKey(key); }
    void PrefsDeleteAll() override { PlayerPrefsDeleteAll(); }
    void PrefsSave() override { PlayerPrefsSave(); }

    // Only the desktop choice gives the desktop number; scripts see the iPhone player otherwise,
    // including when no platform was ever set.
    int GetRuntimePlatform() override
    {
        return s_PlayerPlatform == PlayerPlatform::kDesktop ? kDesktopPlayerPlatform : kIPhonePlayerPlatform;
    }
    std::string GetOperatingSystem() override { return SystemInfo::GetOperatingSystem(); }
    std::string GetDeviceUniqueIdentifier() override { return SystemInfo::GetDeviceUniqueIdentifier(); }
    std::string GetDeviceName() override { return SystemInfo::GetDeviceName(); }
    std::string GetMachineName() override { return SystemInfo::GetMachineName(); }
    int GetSystemLanguage() override { return Tarne::GetSystemLanguage(); }
    int GetInternetReachability() override { return Tarne::GetInternetReachability(); }
    void OpenURL(const std::string& url) override { Tarne::OpenURL(url.c_str()); }

    // A touch screen has no cursor: the two flags are kept for the scripts that read them back.
    bool GetShowCursor() override { return m_ShowCursor; }
    // Stored in this object alone. The path that reaches the desktop mouse is
    // ScreenManagerIPhone::SetShowCursor, so the two values are independent.
    void SetShowCursor(bool show) override { m_ShowCursor = show; }
    bool GetLockCursor() override { return m_LockCursor; }
    void SetLockCursor(bool lock) override { m_LockCursor = lock; }
    // The same mapping as ScreenManagerIPhone::GetSleepTimeout: 15 stands for an enabled idle
    // timer and -1 for a disabled one. Change both together, or scripts get different answers by
    // route.
    int GetSleepTimeout() override { return IsIdleTimerEnabled() ? 15 : -1; }

    void GetDisplaySystemExtent(void* display, int& width, int& height) override
    {
        // The interface passes references and the shell function takes pointers, hence the address
        // operators.
        Tarne::GetDisplaySystemExtent(display, &width, &height);
    }
    void GetDisplayRenderingBuffers(void* display, void*& color, void*& depth) override
    {
        // Scripts hold the surfaces as opaque pointers.
        RenderSurfaceHandle colorSurface, depthSurface;
        Tarne::GetDisplayRenderingBuffers(display, &colorSurface, &depthSurface);
        // Only the object pointer inside each handle goes out; the handles themselves are locals
        // that end with this call.
        color = colorSurface.object;
        depth = depthSurface.object;
    }
    void SetDisplayRenderingResolution(void* display, int width, int height) override
    {
        Tarne::SetDisplayRenderingResolution(display, width, height);
    }

    WWW* CreateWWW(const char* url, const uint8_t* postData, int postLength, const WWWHeaders& headers, bool cached,
                   int cacheVersion, uint32_t crc) override
    {
        return WWW::Create(url, postData, postLength, headers, cached, cacheVersion, crc);
    }

    bool PlayMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode) override
    {
        // The bundle folder is added here, so scripts pass only the movie's own path.
        return Tarne::PlayMovie(path, color, controlMode, scalingMode, GetBundlePath());
    }
    void Vibrate() override { Tarne::Vibrate(); }
    int GetDeviceGeneration() override { return SystemInfo::GetDeviceGeneration(); }
    std::string GetSystemVersion() override { return SystemInfo::GetSystemVersion(); }
    void SetRequestedScreenOrientation(int orientation) override
    {
        const PlayerEngine& engine = GetPlayerEngine();
        // Both the function pointer and the manager it returns may be null, and then the request
        // is dropped without a message. With ScreenManagerIPhone this call only records the
        // number; the size changes later, through RequestOrientation.
        if (ShellScreenManager* screen = engine.getScreenManager != nullptr ? engine.getScreenManager() : nullptr)
            screen->SetRequestedOrientation(orientation);
    }

    int GetLocationServiceStatus() override { return Tarne::GetLocationServiceStatus(); }
    LocationRecord GetLastLocation() override { return Tarne::GetLastLocation(); }
    void StartLocationService(float desiredAccuracy, float updateDistance) override
    {
        // Accuracy and distance filter are set before the start, so the service begins with the
        // values of this call and not with those of an earlier one.
        SetLocationDesiredAccuracy(desiredAccuracy);
        SetLocationDistanceFilter(updateDistance);
        Tarne::StartLocationService();
    }
    void StopLocationService() override { Tarne::StopLocationService(); }

    // The keyboard record holds only its own options, so the finalizer may free it on any thread;
    // the keyboard on screen stays.
    void* CreateKeyboard(const ScriptKeyboardOptions& options) override
    {
        // Ownership passes to the caller, who ends it with DestroyKeyboard. The nothrow form gives
        // null when the record cannot be allocated, which is why the keyboard methods below accept
        // null.
        return new (std::nothrow) ScriptKeyboard(options.text, options.placeholder, options.type,
                                                 options.autocorrection, options.multiline, options.secure,
                                                 options.alert);
    }
    // The cast back matters: deleting through a void pointer is undefined and would skip the
    // destructor. Deleting null does nothing, so a failed creation needs no check here.
    void DestroyKeyboard(void* keyboard) override { delete Keyboard(keyboard); }
    std::string GetKeyboardText(void* keyboard) override
    {
        // A null keyboard reads as empty text, the same answer as a keyboard whose text is empty.
        return keyboard != nullptr ? Keyboard(keyboard)->GetText() : std::string();
    }
    void SetKeyboardText(void* keyboard, const std::string& text) override
    {
        if (keyboard != nullptr)
            Keyboard(keyboard)->SetText(text);
    }
    void SetKeyboardActive(void* keyboard, bool active) override
    {
        if (keyboard != nullptr)
            Keyboard(keyboard)->SetActive(active);
    }
    // Null counts as not done, so a script that waits for this to become true would wait forever
    // on a keyboard that failed to be created.
    bool IsKeyboardDone(void* keyboard) override { return keyboard != nullptr && Keyboard(keyboard)->IsDone(); }

    void SetGameCenterInvoker(GameCenterInvoker invoker) override { Tarne::SetGameCenterInvoker(invoker); }
    void QueueGameCenterCallback(const char* method, int32_t argument) override
    {
        // The class has a method of the same name and arguments, so this call too depends on its
        // prefix to reach the shell's queue.
        Tarne::QueueGameCenterCallback(method, argument);
    }
    void GameCenterAuthenticate() override { Tarne::GameCenterAuthenticate(); }
    bool GameCenterIsAuthenticated() override { return Tarne::GameCenterIsAuthenticated(); }
    bool GameCenterTakePlayerPhoto(GameCenterPhoto& photo) override { return Tarne::GameCenterTakePlayerPhoto(photo); }
    std::string GameCenterUserName() override { return Tarne::GameCenterUserName(); }
    std::string GameCenterUserID() override { return Tarne::GameCenterUserID(); }
    bool GameCenterUnderage() override { return Tarne::GameCenterUnderage(); }
    void GameCenterLoadFriends() override { Tarne::GameCenterLoadFriends(); }
    void GameCenterShowDefaultAchievementBanner(bool show) override
    {
        Tarne::GameCenterShowDefaultAchievementBanner(show);
    }
    void GameCenterReportProgress(double percent, const std::string& identifier) override
    {
        Tarne::GameCenterReportProgress(percent, identifier);
    }
    void GameCenterResetAllAchievements() override { Tarne::GameCenterResetAllAchievements(); }
    void GameCenterReportScore(int64_t value, const std::string& category) override
    {
        Tarne::GameCenterReportScore(value, category);
    }
    void GameCenterLoadAchievements(std::function<void(const std::vector<GameCenterAchievement>&)> deliver) override
    {
        // deliver arrived by value, so it is moved on; this spares a copy of the callable and
        // whatever it captured. The other load methods with a callback do the same.
        Tarne::GameCenterLoadAchievements(std::move(deliver));
    }
    void GameCenterLoadScores(const GameCenterLeaderboardQuery& query,
                              std::function<void(bool ok, const GameCenterLeaderboardResult&)> deliver) override
    {
        // The query is passed by reference and only the callback is moved. Its ok flag is the one
        // sign of failure in these callbacks; the list-only ones carry none.
        Tarne::GameCenterLoadScores(query, std::move(deliver));
    }
    void GameCenterLoadUsers(const std::vector<std::string>& playerIDs,
                             std::function<void(const std::vector<GameCenterPlayer>&)> deliver) override
    {
        Tarne::GameCenterLoadUsers(playerIDs, std::move(deliver));
    }
    void GameCenterLoadAchievementDescriptions(
        std::function<void(const std::vector<GameCenterAchievementDescription>&)> deliver) override
    {
        Tarne::GameCenterLoadAchievementDescriptions(std::move(deliver));
    }

    void* CreateLocalNotification() override { return Tarne::CreateLocalNotification(); }
    // The pointer has to come from CreateLocalNotification. Cell casts without a check, so a
    // keyboard pointer passed here would be taken for a notification.
    void DestroyLocalNotification(void* notification) override { Tarne::DestroyLocalNotification(Cell(notification)); }
    void SetLocalNotificationFireDate(void* notification, double secondsSinceReferenceDate) override
    {
        // The time is an absolute one, in seconds from the reference date, not a delay from now;
        // it is passed on without conversion.
        LocalNotificationSetFireDate(Cell(notification), secondsSinceReferenceDate);
    }
    void SetLocalNotificationAlertBody(void* notification, const char* text) override
    {
        LocalNotificationSetAlertBody(Cell(notification), text);
    }
    void SetLocalNotificationBadgeNumber(void* notification, int number) override
    {
        LocalNotificationSetBadgeNumber(Cell(notification), number);
    }
    void SetLocalNotificationSoundName(void* notification, const char* text) override
    {
        LocalNotificationSetSoundName(Cell(notification), text);
    }
    const char* GetLocalNotificationDefaultSoundName() override { return LocalNotificationDefaultSoundName(); }
    void ScheduleLocalNotification(const void* notification) override
    {
        // Cell takes a non-const pointer, so the cast is written out here to keep the notification
        // const.
        Tarne::ScheduleLocalNotification(static_cast<const LocalNotificationCell*>(notification));
    }
    void CancelAllLocalNotifications() override { Tarne::CancelAllLocalNotifications(); }
    int GetLocalNotificationCount() override { return Tarne::GetLocalNotificationCount(); }
    void ClearLocalNotifications() override { Tarne::ClearLocalNotifications(); }
    void ClearRemoteNotifications() override { Tarne::ClearRemoteNotifications(); }
    void RegisterForRemoteNotificationTypes(int types) override { Tarne::RegisterForRemoteNotificationTypes(types); }
    // The length comes back through the reference, and the bytes are returned as a bare pointer.
    // Use the two together, since nothing here marks the end of the token.
    const uint8_t* GetDeviceToken(size_t& length) override { return Tarne::GetDeviceToken(&length); }

private:
    // The one place where a script's void pointer becomes a keyboard again. It is an unchecked
    // cast that keeps null as null, so callers test before using the result.
    static ScriptKeyboard* Keyboard(void* keyboard) { return static_cast<ScriptKeyboard*>(keyboard); }
    static LocalNotificationCell* Cell(void* notification) { return static_cast<LocalNotificationCell*>(notification); }

    // The starting state is a visible, unlocked cursor, and scripts read these values until they
    // set their own.
    bool m_ShowCursor = true;
    bool m_LockCursor = false;
};

// Static storage, because InstallShellScriptPlatform gives out its address and the engine may call
// through it for as long as the process runs.
ShellScriptPlatform s_Platform;
} // namespace

// Matching is exact and case-sensitive: "desktop" is accepted, "Desktop" is not. On false platform
// is left as it was, so a caller's default survives a bad name.
bool ParsePlayerPlatform(const std::string& text, PlayerPlatform& platform)
{
    if (text == "iphone")
        platform = PlayerPlatform::kIPhone;
    else if (text == "desktop")
        platform = PlayerPlatform::kDesktop;
    else
        return false;
    return true;
}

void SetShellPlayerPlatform(PlayerPlatform platform)
{
    s_PlayerPlatform = platform;
}

bool IsShellDesktopPlayer()
{
    return s_PlayerPlatform == PlayerPlatform::kDesktop;
}

void InstallShellScriptPlatform()
{
    // Registers a pointer and no copy, so installing twice hands over the same object, with its
    // cursor flags as scripts left them.
    SetScriptPlatformServices(&s_Platform);
}
} // namespace Tarne
