using TarneEngine;

namespace TarneGame
{
    // The online screens' busy indicator: the UI root's, or a bare one (no widgets) made on first
    // use where the scene has none, so that the time-out boxes still come.
    public static class ScreenWait
    {
        static WaitIndicator Current
        {
            get
            {
                if (WaitIndicator.Instance == null)
                    new GameObject("WaitIndicator").AddComponent<WaitIndicator>();
                return WaitIndicator.Instance;
            }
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
