using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The dropped leg (setting demo.coop.drop): once the demo peer stands beside her, the server
    // closes her connection (its demo-drop). Outside a battle her client stops the game under the
    // connection-lost box (Coop-Dropped.png); a tap on its button ends the online session and
    // takes her on to the next level, offline. Each step is a flow line.
    static class CoopDropVisit
    {
        const string kLog = "co-op drop: ";
        public const string DroppedShot = "Coop-Dropped.png";
        const float kWaitSeconds = 60f;
        // Frames the box is up before the photograph and the tap, as a player's eye takes it in.
        const int kLookFrames = 30;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopDrop, "0") == "1"; }
        }

        // Late once the time is up on both the game's clock and the wall's: the drop comes on the
        // server's clock, which a headless run's frames may outpace many times over.
        static bool Late(float since, System.Diagnostics.Stopwatch wall)
        {
            return Time.realtimeSinceStartup - since > kWaitSeconds && wall.Elapsed.TotalSeconds > kWaitSeconds;
        }

        // The box the lost connection brought up; null until it shows.
        static MessageBoxPanel LostBox()
        {
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return panel != null && panel.gameObject.activeInHierarchy && panel.MessageId == MessageId.Message1 ? panel : null;
        }

        public static IEnumerator Dropped(GameApp app, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            System.Diagnostics.Stopwatch wall = System.Diagnostics.Stopwatch.StartNew();
            string level = Application.loadedLevelName;
            MessageBoxPanel box;
            while ((box = LostBox()) == null)
            {
                if (Late(since, wall))
                {
                    done("no connection-lost box");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write(kLog + "the server closed the connection; in " + level + " the game stands (time scale " + Time.timeScale.ToString("0")
                          + ") under the box: \"" + LocalizationManager.Instance.GetText(GameLiterals.WorldScene.ConnectionLostKey) + "\"");
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(DroppedShot);
            MessageBoxButton button = box.GetComponentInChildren<MessageBoxButton>();
            Vector2 at;
            if (button == null || !BotScreen.CentreOf(button.gameObject, out at))
            {
                done("no button on the connection-lost box");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            while (Application.loadedLevelName == level || !WorldSceneController.IsReady)
            {
                if (Late(since, wall))
                {
                    done("the box's button left the game in " + Application.loadedLevelName);
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write(kLog + "its button ended the online session (" + (app.netSession.IsOnline() ? "still online" : "offline")
                          + ", room " + GameFlags.Instance.roomId + "); the hero went on to " + Application.loadedLevelName + ", time scale "
                          + Time.timeScale.ToString("0"));
            done(null);
        }
    }
}
