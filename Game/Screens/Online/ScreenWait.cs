using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The online screens' busy indicator: the UI root's, or a bare one (no icon) made on first use
    // where the scene has none, so that the time-out boxes still come and the screens under the
    // wait take no taps.
    public static class ScreenWait
    {
        // The bare indicator's blocker: the widget camera meets widgets by depth before plain
        // colliders, so the blocker is an unseen widget over the online screens' own, below the
        // message boxes' (30 and up) that a time-out opens.
        public const int BlockerDepth = 29;

        static WaitIndicator Current
        {
            get
            {
                if (WaitIndicator.Instance == null)
                    Build();
                return WaitIndicator.Instance;
            }
        }

        // On the game's UI root (a root of its own where the scene has none), in front of its
        // screens as the message boxes are.
        static void Build()
        {
            var kit = new KitBuilder(GameObject.Find(GameLiterals.Managers.UiRoot), "WaitIndicator");
            GameObject go = kit.screen;
            go.transform.localPosition += new Vector3(0f, 0f, -WidgetTools.HitDepth);
            UiSprite catcher = kit.Sprite(go, "Blocker", "white", GameLiterals.Ui.CanvasWidth / 2f, GameLiterals.Ui.CanvasHeight / 2f,
                                          1f, 1f, BlockerDepth);
            catcher.color = new Color(0f, 0f, 0f, 0f);
            catcher.gameObject.AddComponent(typeof(BoxCollider));
            go.SetActive(false);
            WaitIndicator wait = go.AddComponent<WaitIndicator>();
            wait.Blocker = catcher.transform;
            go.SetActive(true);
        }

        public static bool IsShown
        {
            get { return WaitIndicator.Instance != null && WaitIndicator.Instance.Active; }
        }

        public static void Show(string text, float timeoutSeconds, MessageId boxId, IMessageBoxHandler listener)
        {
            Current.Show(text, timeoutSeconds, boxId, listener);
        }

        public static void ShowModal(string text, float timeoutSeconds, MessageId boxId, IMessageBoxHandler listener)
        {
            Current.ShowModal(text, timeoutSeconds, boxId, listener);
        }

        public static void Hide()
        {
            if (WaitIndicator.Instance != null)
                WaitIndicator.Instance.Hide();
        }

        // Only a wait shown for that owner: a screen that closes leaves no time-out box of its own
        // behind, and another screen's wait stands.
        public static void HideFor(IMessageBoxHandler owner)
        {
            WaitIndicator wait = WaitIndicator.Instance;
            if (wait != null && wait.Active && wait.Owner == owner)
                wait.Hide();
        }
    }
}
