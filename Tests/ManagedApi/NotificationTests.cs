using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Local notifications scheduled from script and delivered by the host's in-process
    // scheduler on its virtual clock (one frame is 1/60 s).
    public static class NotificationTests
    {
        static readonly DateTime kReferenceDate = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        public static void AScheduledNotificationArrivesAtItsFireDateWithItsFields()
        {
            MainLoop.ResetServices();
            DateTime due = DateTime.Now.AddSeconds(1);
            LocalNotification notification = new LocalNotification();
            notification.fireDate = due;
            notification.alertBody = "The forge is hot";
            notification.applicationIconBadgeNumber = 3;
            notification.soundName = LocalNotification.defaultSoundName;
            NotificationServices.ScheduleLocalNotification(notification);
            notification.alertBody = "changed after scheduling";

            MainLoop.RunFrames(30);
            Assert.Equal(0, NotificationServices.localNotificationCount, "not yet due after half a second");
            MainLoop.RunFrames(45);
            Assert.Equal(1, NotificationServices.localNotificationCount, "delivered once due");
            Assert.Equal("The forge is hot", ReceivedNotifications.AlertBody(0), "the platform kept its own copy");
            Assert.Equal(3, ReceivedNotifications.BadgeNumber(0), "badge");
            Assert.Equal("UILocalNotificationDefaultSoundName", ReceivedNotifications.SoundName(0), "default sound");
            double expected = (due.ToUniversalTime() - kReferenceDate).TotalSeconds;
            Assert.True(Math.Abs(expected - ReceivedNotifications.FireDate(0)) < 0.001,
                        "fire date in seconds since the reference date");

            NotificationServices.ClearLocalNotifications();
            Assert.Equal(0, NotificationServices.localNotificationCount, "cleared");
        }

        public static void NullTextsClearAndEmptyTextsStay()
        {
            MainLoop.ResetServices();
            LocalNotification cleared = new LocalNotification();
            cleared.alertBody = "something";
            cleared.alertBody = null;
            cleared.soundName = null;
            LocalNotification empty = new LocalNotification();
            empty.alertBody = "";
            NotificationServices.ScheduleLocalNotification(cleared);
            NotificationServices.ScheduleLocalNotification(empty);
            MainLoop.RunFrames(2);
            Assert.Equal(2, NotificationServices.localNotificationCount, "a past fire date delivers at once");
            Assert.Equal(null, ReceivedNotifications.AlertBody(0), "null clears the alert body");
            Assert.Equal(null, ReceivedNotifications.SoundName(0), "null clears the sound");
            Assert.Equal("", ReceivedNotifications.AlertBody(1), "an empty alert body stays");
        }

        public static void CancelledNotificationsNeverArrive()
        {
            MainLoop.ResetServices();
            LocalNotification notification = new LocalNotification();
            notification.fireDate = DateTime.Now.AddSeconds(0.5);
            NotificationServices.ScheduleLocalNotification(notification);
            NotificationServices.CancelAllLocalNotifications();
            MainLoop.RunFrames(60);
            Assert.Equal(0, NotificationServices.localNotificationCount, "cancelled before its fire date");
            Assert.Throws<NullReferenceException>(() => NotificationServices.ScheduleLocalNotification(null), "(null)",
                                                  "a null notification");
        }

        public static void TheDeviceTokenIsNullWithoutAnAnswer()
        {
            MainLoop.ResetServices();
            Assert.Equal(null, NotificationServices.deviceToken, "before registration");
            NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Alert | RemoteNotificationType.Badge);
            MainLoop.RunFrames(2);
            Assert.Equal(null, NotificationServices.deviceToken, "the in-process service refuses remote registration");
            NotificationServices.ClearRemoteNotifications();
        }
    }
}
