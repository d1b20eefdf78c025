#include "Runtime/ExportGenerated/iPhonePlayer/NotificationBindings.h"
#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingByteArray.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStrings.h"


namespace Tarne
{
namespace
{
void* Cell(ScriptingObjectPtr self)
{
    return Scripting::GetHandlePointer<void>(self);
}

// Null stays null (the setters clear), anything else becomes its UTF-8 text.
void SetOptionalText(ScriptingObjectPtr self, ScriptingStringPtr text,
                     void (ScriptPlatformServices::*setter)(void*, const char*))
{
    ScriptPlatformServices& platform = GetScriptPlatformServices();
    if (text == nullptr)
    {
        (platform.*setter)(Cell(self), nullptr);
        return;
    }
    const std::string utf8 = MonoStringToStdString(text);
    (platform.*setter)(Cell(self), utf8.c_str());
}
} // namespace

void LocalNotification_CUSTOM_InitWrapper(ScriptingObjectPtr self)
{
    Scripting::SetHandlePointer(self, GetScriptPlatformServices().CreateLocalNotification());
}

// The finalizer's call: the cell is plain data of this object alone, so any thread may free it.
void LocalNotification_CUSTOM_Destroy(ScriptingObjectPtr self)
{
    if (void* notification = Cell(self))
    {
        Scripting::SetHandlePointer(self, nullptr);
        GetScriptPlatformServices().DestroyLocalNotification(notification);
    }
}

void LocalNotification_CUSTOM_SetFireDate(ScriptingObjectPtr self, double secondsSinceReferenceDate)
{
    GetScriptPlatformServices().SetLocalNotificationFireDate(Cell(self), secondsSinceReferenceDate);
}

void LocalNotification_CUSTOM_set_alertBody(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    SetOptionalText(self, text, &ScriptPlatformServices::SetLocalNotificationAlertBody);
}

void LocalNotification_CUSTOM_set_applicationIconBadgeNumber(ScriptingObjectPtr self, int number)
{
    GetScriptPlatformServices().SetLocalNotificationBadgeNumber(Cell(self), number);
}

void LocalNotification_CUSTOM_set_soundName(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    SetOptionalText(self, text, &ScriptPlatformServices::SetLocalNotificationSoundName);
}

ScriptingStringPtr LocalNotification_CUSTOM_get_defaultSoundName()
{
    const char* name = GetScriptPlatformServices().GetLocalNotificationDefaultSoundName();
    return name != nullptr ? MonoStringNew(name) : nullptr;
}

int NotificationServices_CUSTOM_get_localNotificationCount()
{
    return GetScriptPlatformServices().GetLocalNotificationCount();
}

void NotificationServices_CUSTOM_ScheduleLocalNotification(ScriptingObjectPtr notification)
{
    if (notification == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
        return;
    }
    GetScriptPlatformServices().ScheduleLocalNotification(Cell(notification));
}

void NotificationServices_CUSTOM_CancelAllLocalNotifications()
{
    GetScriptPlatformServices().CancelAllLocalNotifications();
}

void NotificationServices_CUSTOM_ClearLocalNotifications()
{
    GetScriptPlatformServices().ClearLocalNotifications();
}

void NotificationServices_CUSTOM_ClearRemoteNotifications()
{
    GetScriptPlatformServices().ClearRemoteNotifications();
}

void NotificationServices_CUSTOM_RegisterForRemoteNotificationTypes(int types)
{
    GetScriptPlatformServices().RegisterForRemoteNotificationTypes(types);
}

ScriptingArrayPtr NotificationServices_CUSTOM_get_deviceToken()
{
    size_t length = 0;
    const uint8_t* token = GetScriptPlatformServices().GetDeviceToken(length);
    if (token == nullptr)
        return nullptr;
    return NewScriptingByteArray(token, length);
}
} // namespace Tarne
