// Internal calls of NotificationServices whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class NotificationServices
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_localNotificationCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ScheduleLocalNotification();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CancelAllLocalNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ClearLocalNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ClearRemoteNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void RegisterForRemoteNotificationTypes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_deviceToken();
    }
}
