using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // What a remote notification may do on arrival; the values are the platform's.
    [Flags]
    public enum RemoteNotificationType
    {
        None = 0,
        Badge = 1,
        Sound = 2,
        Alert = 4,
    }

    // Scheduling local notifications, the lists of those received while the game ran, and the
    // registration for remote ones.
    public static partial class NotificationServices
    {
        // Local notifications received since the last clear.
        public static extern int localNotificationCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A null notification raises NullReferenceException.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ScheduleLocalNotification(LocalNotification notification);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelAllLocalNotifications();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLocalNotifications();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearRemoteNotifications();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterForRemoteNotificationTypes(RemoteNotificationType notificationTypes);

        // Null until the platform has answered a registration with a token.
        public static extern byte[] deviceToken { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
