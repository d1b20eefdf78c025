using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // A player's look at the quests screen: the HUD's Log opens it, its lines (each quest's title
    // and progress) are told with a shot, and the close-all button closes it. A step runs it
    // inside its own coroutine; it logs why it could not go on, under the step's own prefix.
    public static class QuestsScreenLook
    {
        // The HUD's Log, which opens screen 1, the quests.
        const int kLogControl = 16;
        // Seconds each wait may take.
        const float kTimeoutSeconds = 10f;
        const int kSettleFrames = 20;

        internal static QuestsScreen Shown()
        {
            return (QuestsScreen)Object.FindObjectOfType(typeof(QuestsScreen));
        }

        internal static GameObject LogButton()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(HudControlButton)))
            {
                var button = (HudControlButton)o;
                if (button.control == kLogControl && button.gameObject.activeInHierarchy)
                    return button.gameObject;
            }
            return null;
        }

        public static IEnumerator Run(string log, string shot)
        {
            float since = Time.realtimeSinceStartup;
            Vector2 at;
            while (!BotScreen.CentreOf(LogButton(), out at))
            {
                if (Late(since, log, "no Log on the HUD"))
                    yield break;
                yield return null;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            QuestsScreen screen;
            since = Time.realtimeSinceStartup;
            while ((screen = Shown()) == null)
            {
                if (Late(since, log, "the Log opened no quests screen"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            var lines = new System.Text.StringBuilder();
            foreach (UiLabel line in screen.Lines)
                if (line != null && !string.IsNullOrEmpty(line.text))
                    lines.Append(lines.Length == 0 ? "" : " | ").Append(line.text);
            Application.CaptureScreenshot(shot);
            FlowLog.Write(log + "the quests screen lists " + lines + " (" + shot + ")");
            yield return null;
            CloseAllButton close;
            since = Time.realtimeSinceStartup;
            while ((close = CloseAllButton.Instance) == null || !BotScreen.CentreOf(close.Button, out at))
            {
                if (Late(since, log, "no close-all button over the quests screen"))
                    yield break;
                yield return null;
            }
            tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            since = Time.realtimeSinceStartup;
            while (Shown() != null)
            {
                if (Late(since, log, "the quests screen stayed open after its close"))
                    yield break;
                yield return null;
            }
            FlowLog.Write(log + "the quests screen closed");
        }

        internal static bool Late(float since, string log, string why)
        {
            if (Time.realtimeSinceStartup - since <= kTimeoutSeconds)
                return false;
            FlowLog.Write(log + "failed: " + why);
            return true;
        }
    }
}
