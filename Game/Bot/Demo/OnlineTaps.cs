using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The taps by which a player reaches the online screens and leaves a room: the HUD's Menu
    // button, then the game menu's Co-op or Versus button; the online HUD's Leave and its
    // question's yes. Each is a coroutine that a step runs inside its own (the engine runs no
    // nested ones); it ends once its last tap is made, or logs why it could not be and ends.
    public static class OnlineTaps
    {
        // Seconds a control may take to show before the taps give up.
        public const float TimeoutSeconds = 10f;
        // Frames a screen that just came up is given before a tap on it, as a player's eye takes it in.
        const int kSettleFrames = 10;
        // The online HUD's control that asks whether to leave the room.
        const int kLeaveControl = 20;
        const int kYes = 0;

        public static IEnumerator Lobby()
        {
            return ThroughMenu(true);
        }

        public static IEnumerator ModeMatch()
        {
            return ThroughMenu(false);
        }

        static IEnumerator ThroughMenu(bool coop)
        {
            float since = Time.realtimeSinceStartup;
            Vector2 at;
            GameMenuScreen menu;
            while ((menu = (GameMenuScreen)Object.FindObjectOfType(typeof(GameMenuScreen))) == null)
            {
                var opener = (GameMenuButton)Object.FindObjectOfType(typeof(GameMenuButton));
                if (opener != null && BotScreen.CentreOf(opener.gameObject, out at))
                {
                    IEnumerator tap = TapAndSettle(at);
                    while (tap.MoveNext())
                        yield return tap.Current;
                }
                else
                    yield return null;
                if (Late(since, "the HUD's Menu button or the game menu"))
                    yield break;
            }
            GameObject button = coop ? menu.CoopButton : menu.MatchButton;
            IEnumerator press = WhenShown(button, since, "the game menu's " + (coop ? "Co-op" : "Versus") + " button");
            while (press.MoveNext())
                yield return press.Current;
        }

        // The online HUD's Leave, then the yes of the question it asks.
        public static IEnumerator LeaveRoom()
        {
            float since = Time.realtimeSinceStartup;
            GameObject leave = null;
            while ((leave = LeaveButton()) == null)
            {
                if (Late(since, "the online HUD's Leave button"))
                    yield break;
                yield return null;
            }
            IEnumerator press = WhenShown(leave, since, "the online HUD's Leave button");
            while (press.MoveNext())
                yield return press.Current;
            GameObject yes = null;
            while ((yes = LeaveYes()) == null)
            {
                if (Late(since, "the leave question's yes"))
                    yield break;
                yield return null;
            }
            press = WhenShown(yes, since, "the leave question's yes");
            while (press.MoveNext())
                yield return press.Current;
        }

        static GameObject LeaveButton()
        {
            return HudButton(kLeaveControl);
        }

        // The HUD's button of a control; null while no such button is up.
        internal static GameObject HudButton(int control)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(HudControlButton)))
            {
                var button = (HudControlButton)o;
                if (button.control == control)
                    return button.gameObject;
            }
            return null;
        }

        static GameObject LeaveYes()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(MessageBoxButton)))
            {
                var button = (MessageBoxButton)o;
                if (button.Value == kYes && button.Panel != null && button.Panel.MessageId == MessageId.LeaveOnlineMode)
                    return button.gameObject;
            }
            return null;
        }

        // A selected text field's text deleted key by key, then the text typed, as a player
        // replaces a search.
        internal static IEnumerator Retype(TarneKits.Widgets.UiInput field, string text)
        {
            IEnumerator step;
            for (int i = field.text.Length; i > 0; --i)
            {
                step = BotGestures.Key("backspace");
                while (step.MoveNext())
                    yield return step.Current;
            }
            step = BotGestures.Type(text);
            while (step.MoveNext())
                yield return step.Current;
        }

        // The room list's Refresh tapped again every few seconds until the list holds the answer
        // asked for: it takes one tap each 2 s of the wall's clock. late tells why it gives up.
        internal static IEnumerator RefreshUntil(RoomListPanel list, System.Func<bool> answered, float againSeconds, System.Func<bool> late)
        {
            float tapped = -againSeconds;
            while (!answered())
            {
                if (late())
                    yield break;
                if (Time.realtimeSinceStartup - tapped >= againSeconds && !ScreenWait.IsShown)
                {
                    IEnumerator step = WhenShown(list.refreshButton, Time.realtimeSinceStartup, "the list's Refresh");
                    while (step.MoveNext())
                        yield return step.Current;
                    tapped = Time.realtimeSinceStartup;
                }
                yield return null;
            }
        }

        // A tap on the control once it shows and has settled.
        internal static IEnumerator WhenShown(GameObject control, float since, string what)
        {
            Vector2 at;
            while (!BotScreen.CentreOf(control, out at))
            {
                if (Late(since, what))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            if (!BotScreen.CentreOf(control, out at))
            {
                FlowLog.Write("bot: " + what + " went before its tap");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
        }

        static IEnumerator TapAndSettle(Vector2 at)
        {
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
        }

        static bool Late(float since, string what)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds)
                return false;
            FlowLog.Write("bot: no " + what + " in " + TimeoutSeconds + " s");
            return true;
        }
    }
}
