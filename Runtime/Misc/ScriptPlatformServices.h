#pragma once
// What the scripts' engine calls need of the application shell: the touch table, the motion
// sensors, the device orientation, the preference store, device facts, URLs, the screenshot,
// the cursor, the scripts' displays and the notifications. The base class is the "no shell"
// implementation: no touches, zero vectors, refused preference writes, empty texts, no
// notifications. The shell installs its own derived object when it starts; tests install
// doubles. Main thread only.

#include "Runtime/Input/TouchRecord.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarne
{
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
    // The capture is made when the next frame is presented.
    virtual void RequestScreenshot(const std::string& /*path*/) {}

    virtual bool GetShowCursor() { return true; }
    virtual void SetShowCursor(bool /*show*/) {}
    virtual bool GetLockCursor() { return false; }
    virtual void SetLockCursor(bool /*lock*/) {}
    // Seconds; -1 never dims, -2 the system's setting.
    virtual int GetSleepTimeout() { return -2; }

    // A script display is the opaque handle the shell gave the scripts; one that is unknown or
    // gone answers zeros.
    virtual void GetDisplaySystemExtent(void* /*display*/, int& width, int& height) { width = height = 0; }
    virtual void GetDisplayRenderingBuffers(void* /*display*/, void*& color, void*& depth) { color = depth = nullptr; }
    virtual void SetDisplayRenderingResolution(void* /*display*/, int /*width*/, int /*height*/) {}

    // Local and remote notifications. A local notification is the opaque handle the shell gave
    // the scripts, null when it made none; every call takes a null one as it is.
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
