#include "Classes/ScriptPlatform.h"

#include "Classes/DeviceInfo.h"
#include "Classes/DeviceOrientation.h"
#include "Classes/DisplayManager.h"
#include "Classes/MotionSensors.h"
#include "Classes/Notifications.h"
#include "Classes/PlayerPrefs.h"
#include "Classes/Screenshot.h"
#include "Classes/TouchInput.h"
#include "Runtime/Misc/ScriptPlatformServices.h"

namespace Tarne
{
namespace
{
class ShellScriptPlatform final : public ScriptPlatformServices
{
public:
    int GetTouchCount() override { return Tarne::GetTouchCount(); }
    bool GetTouchRecord(int index, TouchRecord& record) override { return Tarne::GetTouchRecord(index, record); }
    Vector3f GetLastAcceleration() override
    {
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

    std::string GetOperatingSystem() override { return SystemInfo::GetOperatingSystem(); }
    std::string GetDeviceUniqueIdentifier() override { return SystemInfo::GetDeviceUniqueIdentifier(); }
    std::string GetDeviceName() override { return SystemInfo::GetDeviceName(); }
    std::string GetMachineName() override { return SystemInfo::GetMachineName(); }
    int GetSystemLanguage() override { return Tarne::GetSystemLanguage(); }
    int GetInternetReachability() override { return Tarne::GetInternetReachability(); }
    void OpenURL(const std::string& url) override { Tarne::OpenURL(url.c_str()); }
    void RequestScreenshot(const std::string& path) override { Tarne::RequestScreenshot(path); }

    // A touch screen has no cursor: the two flags are kept for the scripts that read them back.
    bool GetShowCursor() override { return m_ShowCursor; }
    void SetShowCursor(bool show) override { m_ShowCursor = show; }
    bool GetLockCursor() override { return m_LockCursor; }
    void SetLockCursor(bool lock) override { m_LockCursor = lock; }
    int GetSleepTimeout() override { return IsIdleTimerEnabled() ? 15 : -1; }

    void GetDisplaySystemExtent(void* display, int& width, int& height) override
    {
        Tarne::GetDisplaySystemExtent(display, &width, &height);
    }
    void GetDisplayRenderingBuffers(void* display, void*& color, void*& depth) override
    {
        Tarne::GetDisplayRenderingBuffers(display, &color, &depth);
    }
    void SetDisplayRenderingResolution(void* display, int width, int height) override
    {
        Tarne::SetDisplayRenderingResolution(display, width, height);
    }

    void* CreateLocalNotification() override { return Tarne::CreateLocalNotification(); }
    void DestroyLocalNotification(void* notification) override { Tarne::DestroyLocalNotification(Cell(notification)); }
    void SetLocalNotificationFireDate(void* notification, double secondsSinceReferenceDate) override
    {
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
        Tarne::ScheduleLocalNotification(static_cast<const LocalNotificationCell*>(notification));
    }
    void CancelAllLocalNotifications() override { Tarne::CancelAllLocalNotifications(); }
    int GetLocalNotificationCount() override { return Tarne::GetLocalNotificationCount(); }
    void ClearLocalNotifications() override { Tarne::ClearLocalNotifications(); }
    void ClearRemoteNotifications() override { Tarne::ClearRemoteNotifications(); }
    void RegisterForRemoteNotificationTypes(int types) override { Tarne::RegisterForRemoteNotificationTypes(types); }
    const uint8_t* GetDeviceToken(size_t& length) override { return Tarne::GetDeviceToken(&length); }

private:
    static LocalNotificationCell* Cell(void* notification) { return static_cast<LocalNotificationCell*>(notification); }

    bool m_ShowCursor = true;
    bool m_LockCursor = false;
};

ShellScriptPlatform s_Platform;
} // namespace

void InstallShellScriptPlatform()
{
    SetScriptPlatformServices(&s_Platform);
}
} // namespace Tarne
