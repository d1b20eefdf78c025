#pragma once
// Internal calls of LocalNotification and NotificationServices.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Local and remote notifications. LocalNotification handles hold a LocalNotificationCell; an
// empty handle is passed on as it is (the setters ignore it).
void LocalNotification_CUSTOM_InitWrapper(ScriptingObjectPtr self);
void LocalNotification_CUSTOM_Destroy(ScriptingObjectPtr self);
void LocalNotification_CUSTOM_SetFireDate(ScriptingObjectPtr self, double secondsSinceReferenceDate);
void LocalNotification_CUSTOM_set_alertBody(ScriptingObjectPtr self, ScriptingStringPtr text);
void LocalNotification_CUSTOM_set_applicationIconBadgeNumber(ScriptingObjectPtr self, int number);
void LocalNotification_CUSTOM_set_soundName(ScriptingObjectPtr self, ScriptingStringPtr text);
ScriptingStringPtr LocalNotification_CUSTOM_get_defaultSoundName();
int NotificationServices_CUSTOM_get_localNotificationCount();
void NotificationServices_CUSTOM_ScheduleLocalNotification(ScriptingObjectPtr notification);
void NotificationServices_CUSTOM_CancelAllLocalNotifications();
void NotificationServices_CUSTOM_ClearLocalNotifications();
void NotificationServices_CUSTOM_ClearRemoteNotifications();
void NotificationServices_CUSTOM_RegisterForRemoteNotificationTypes(int types);
ScriptingArrayPtr NotificationServices_CUSTOM_get_deviceToken();
} // namespace Tarne
