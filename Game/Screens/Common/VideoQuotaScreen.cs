namespace TarneGame
{
    // The day's rewarded videos are used up (world panel 36): the box offers the offers popup
    // instead, and the screen ends when the popup closes or the box is declined.
    public class VideoQuotaScreen : InteractiveElement, IMessageBoxHandler
    {
        public const int Screen = 36;
        public const MessageId QuotaBox = MessageId.Message49;

        public bool Shown;
        public bool WaitingForPopup;

        public static int ReturnScreen = WorldSceneController.MainScreen;

        public static void Show()
        {
            ReturnScreen = WorldSceneController.MainScreen;
            GameScreenManager.RequestScene(Screen, false, false, true);
        }

        public static void Hide()
        {
            GameScreenManager.RequestScene(ReturnScreen, false, false, true);
        }

        protected override void Open()
        {
            base.Open();
            // The flow destroys the panel when it leaves it, whichever button led away: the screen
            // closes with it (the game resumes, the decorations go).
            AutoClose = true;
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Show(this, LocalizationManager.Instance.GetText(GameLiterals.Offers.VideoQuotaKey), 3, QuotaBox);
            Shown = true;
            WaitingForPopup = false;
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null || panel.MessageId != QuotaBox)
                return;
            MessageBox box = MessageBox.Instance;
            if (value == 0)
            {
                OffersPopup.Open();
                if (box != null)
                    box.Hide();
                WaitingForPopup = true;
            }
            else if (value == 1)
            {
                if (box != null)
                    box.Hide();
                Hide();
            }
        }

        void Update()
        {
            if (WaitingForPopup && !OffersPopup.IsOpen)
            {
                WaitingForPopup = false;
                Hide();
            }
        }
    }
}
