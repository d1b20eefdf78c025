using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The co-op lobby: the room list and its create, password and daily reward panels. The open
    // lobby is how every panel and network reply finds the others. While it is open it pumps the
    // session's heartbeat and the replies, as the online scenes do. Its message feed tells the
    // status lines of the list (connected, refreshed, joined) and keeps them in a history.
    public class CoopLobbyScreen : TappableElement
    {
        // The world scene's state that shows the lobby.
        public const int FlowState = 9;

        public static CoopLobbyScreen Instance;
        // Set by the login reply when a daily reward waits; cleared by the daily reward panel.
        public static bool ShowExtraPanelOnJoin;

        public RoomListPanel roomList;
        public GameObject createPanel;
        // Only hidden at start.
        public GameObject extraPanel;
        public GameObject passwordPanel;
        public GameObject dailyRewardPanel;
        // Optional: the status lines and their history.
        public UiLabel statusLabel;
        public ScrollingTextList statusHistory;

        protected override void Open()
        {
            base.Open();
            SetActive(roomList != null ? roomList.gameObject : null, false);
            SetActive(createPanel, false);
            SetActive(passwordPanel, false);
            SetActive(dailyRewardPanel, false);
            SetActive(extraPanel, false);
            Instance = this;
            AutoClose = true;
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Instance == this)
                Instance = null;
        }

        public override byte GetDecorationFlags()
        {
            return CloseButtonBit;
        }

        public void set_AutoClose(bool value)
        {
            AutoClose = value;
        }

        public void ShowRoomList()
        {
            SetActive(roomList != null ? roomList.gameObject : null, true);
        }

        // A status line of the lobby: shown, and kept in the history.
        public void Status(string line)
        {
            Debug.Log("lobby: " + line);
            if (statusLabel != null)
                statusLabel.text = line;
            if (statusHistory != null)
                statusHistory.Add(line);
        }

        public static bool IsActive(GameObject panel)
        {
            return panel != null && panel.activeSelf;
        }

        static void SetActive(GameObject panel, bool active)
        {
            if (panel != null && panel.activeSelf != active)
                panel.SetActive(active);
        }

        void Update()
        {
            ScreenNetPump.Step();
        }
    }
}
