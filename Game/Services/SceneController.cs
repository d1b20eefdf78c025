using System;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The base of the game's scene controllers: their application life-cycle handlers. Leaving the
    // foreground reports achievements, saves and schedules one reminder for when 72 hours have
    // passed since the last reward, never sooner than 24 hours; quitting closes the online session
    // and saves.
    public abstract class SceneController : SceneChangeRequest
    {
        const string kLog = "scene: ";
        public const int ReturnWindowHours = 72;
        public const int MinimumDelayHours = 24;
        const int kDevicePlatform = 8;

        // The reminder last scheduled (the platform's notification keeps its own copy).
        public DateTime reminderFireDate;
        public string reminderText;
        public int remindersScheduled;

        public void LogFault(int number)
        {
            Debug.LogWarning(kLog + "fault " + number + " in " + name);
        }

        // Replaces every scheduled local notification by one reminder.
        public void ScheduleReturnReminder(int hours)
        {
            NotificationServices.CancelAllLocalNotifications();
            int delay = Math.Max(MinimumDelayHours, hours);
            reminderFireDate = DateTime.Now.AddHours(delay);
            reminderText = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.ReturnReminder);
            var reminder = new LocalNotification();
            reminder.fireDate = reminderFireDate;
            reminder.alertBody = reminderText;
            reminder.soundName = LocalNotification.defaultSoundName;
            reminder.applicationIconBadgeNumber = 1;
            NotificationServices.ScheduleLocalNotification(reminder);
            ++remindersScheduled;
        }

        void OnApplicationPause(bool paused)
        {
            if (paused)
                OnPause();
        }

        void OnApplicationQuit()
        {
            OnQuit();
        }

        // Once a foreground period: the reward receiver's "SetCurrentGround" opens the next.
        public void OnPause()
        {
            if ((int)Application.platform != kDevicePlatform)
                return;
            GameApp app = GameApp.Instance;
            Debug.Log(kLog + "pause, in the foreground " + app.enteredForeground);
            if (!app.enteredForeground)
                return;
            app.enteredForeground = false;
            AchievementManager.Instance.ReportAll();
            app.SaveAll();
            double elapsed = (DateTime.Now - PlayerProfile.lastDate).TotalHours;
            ScheduleReturnReminder(Math.Max(0, (int)(ReturnWindowHours - elapsed)));
            Debug.Log(kLog + "saves: reload suppressed " + CloudSaveManager.reloadSuppressed + ", done " + CloudSaveManager.saveCompleted);
            if (!CloudSaveManager.reloadSuppressed && CloudSaveManager.saveCompleted)
                app.LoadAll();
        }

        public void OnQuit()
        {
            GameApp app = GameApp.Instance;
            if (app.netSession.IsOnline() && app.netClient != null)
                app.netClient.Disconnect();
            Debug.Log(kLog + "quit");
            AchievementManager.Instance.ReportAll();
            app.SaveAll();
            if (!CloudSaveManager.reloadSuppressed && CloudSaveManager.saveCompleted && iCloudBinding.IsAvailable())
                app.LoadAll();
        }
    }
}
