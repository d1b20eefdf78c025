#include "Classes/Notifications.h"
#include "Runtime/ExportGenerated/iPhonePlayer/NotificationBindings.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingByteArray.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/TextAsset.h"


namespace Tarne
{
namespace
{
LocalNotificationCell* Cell(ScriptingObjectPtr self)
{
    return Scripting::GetHandlePointer<LocalNotificationCell>(self);
}

// Null stays null (the setters clear), anything else becomes its UTF-8 text.
template <class Setter>
void SetOptionalText(ScriptingObjectPtr self, ScriptingStringPtr text, Setter setter)
{
    if (text == nullptr)
    {
        setter(Cell(self), nullptr);
        return;
    }
    const std::string utf8 = MonoStringToStdString(text);
    setter(Cell(self), utf8.c_str());
}
} // namespace

void LocalNotification_CUSTOM_InitWrapper(ScriptingObjectPtr self)
{
    Scripting::SetHandlePointer(self, CreateLocalNotification());
}

// The finalizer's call: the cell is plain data of this object alone, so any thread may free it.
void LocalNotification_CUSTOM_Destroy(ScriptingObjectPtr self)
{
    if (LocalNotificationCell* cell = Cell(self))
    {
        Scripting::SetHandlePointer(self, nullptr);
        DestroyLocalNotification(cell);
    }
}

void LocalNotification_CUSTOM_SetFireDate(ScriptingObjectPtr self, double secondsSinceReferenceDate)
{
    LocalNotificationSetFireDate(Cell(self), secondsSinceReferenceDate);
}

void LocalNotification_CUSTOM_set_alertBody(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    SetOptionalText(self, text, &LocalNotificationSetAlertBody);
}

void LocalNotification_CUSTOM_set_applicationIconBadgeNumber(ScriptingObjectPtr self, int number)
{
    LocalNotificationSetBadgeNumber(Cell(self), number);
}

void LocalNotification_CUSTOM_set_soundName(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    SetOptionalText(self, text, &LocalNotificationSetSoundName);
}

ScriptingStringPtr LocalNotification_CUSTOM_get_defaultSoundName()
{
    const char* name = LocalNotificationDefaultSoundName();
    return name != nullptr ? MonoStringNew(name) : nullptr;
}

int NotificationServices_CUSTOM_get_localNotificationCount()
{
    return GetLocalNotificationCount();
}

void NotificationServices_CUSTOM_ScheduleLocalNotification(ScriptingObjectPtr notification)
{
    if (notification == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
        return;
    }
    ScheduleLocalNotification(Cell(notification));
}

void NotificationServices_CUSTOM_CancelAllLocalNotifications()
{
    CancelAllLocalNotifications();
}

void NotificationServices_CUSTOM_ClearLocalNotifications()
{
    ClearLocalNotifications();
}

void NotificationServices_CUSTOM_ClearRemoteNotifications()
{
    ClearRemoteNotifications();
}

void NotificationServices_CUSTOM_RegisterForRemoteNotificationTypes(int types)
{
    RegisterForRemoteNotificationTypes(types);
}

ScriptingArrayPtr NotificationServices_CUSTOM_get_deviceToken()
{
    size_t length = 0;
    const uint8_t* token = GetDeviceToken(&length);
    if (token == nullptr)
        return nullptr;
    return NewScriptingByteArray(token, length);
}
} // namespace Tarne
