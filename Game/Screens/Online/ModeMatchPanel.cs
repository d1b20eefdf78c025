using TarneEngine;

namespace TarneGame
{
    // Matchmaking by mode: logs in itself, lets the player pick one of two modes and queues with
    // it, retrying when the server asks to wait, until a match is ready or a refusal (box 52).
    public class ModeMatchPanel : MatchQueuePanel, IMessageBoxHandler
    {
        public const float ConnectTimeout = 10f;
        public const float NoNetworkTimeout = 1f;
        public const float QueueTimeout = 1000f;

        public GameObject startButton;
        public GameObject tabButtonB;
        public GameObject tabButtonA;
        public GameObject viewA;
        public GameObject viewB;
        public GameObject dailyRewardPanel;
        public MatchMode mode;
        public bool queued;

        protected override void Open()
        {
            base.Open();
            AddListeners(startButton);
            AddListeners(tabButtonB);
            AddListeners(tabButtonA);
            queued = false;
            attempts = 0;
            SetActive(viewA, false);
            SetActive(dailyRewardPanel, false);
            SetActive(viewB, true);
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            if (GameApp.IsReachable())
            {
                GameApp.Instance.playerData.SendLogin();
                ScreenWait.ShowModal(Text(GameLiterals.TextKeys.LobbyConnecting), ConnectTimeout, MessageId.Message18, this);
            }
            else
            {
                ScreenWait.ShowModal(Text(GameLiterals.TextKeys.LobbyNoNetwork), NoNetworkTimeout, MessageId.Message11, this);
            }
        }

        public override void Tick()
        {
            base.Tick();
            if (CoopLobbyScreen.ShowExtraPanelOnJoin && dailyRewardPanel != null && !dailyRewardPanel.activeSelf)
                dailyRewardPanel.SetActive(true);
            if (queued && RetryDue())
                SendQueueRequest((int)mode);
        }

        public void SelectModeZero(bool isChecked)
        {
            if (isChecked)
                mode = MatchMode.Versus;
        }

        public void SelectModeOne(bool isChecked)
        {
            if (isChecked)
                mode = MatchMode.Team;
        }

        // The login's wait ends with the login: left to run, its box would end the session.
        public override void OnSessionJoined()
        {
            base.OnSessionJoined();
            ScreenWait.Hide();
            SendRecordRequest();
        }

        public override void OnRosterChanged()
        {
            base.OnRosterChanged();
            ScreenWait.Hide();
        }

        public override void OnQueueRefused()
        {
            base.OnQueueRefused();
            ScreenWait.Hide();
            RoomListPanel.ShowBox(this, Text(GameLiterals.TextKeys.LobbyMatchWait), MessageId.MatchWait);
        }

        public override void OnMatchReady()
        {
            Debug.Log("match: ready after " + attempts + " waits");
            attempts = 0;
            ScreenWait.Hide();
        }

        public override void OnButtonClick(GameObject button)
        {
            if (queued)
                return;
            if (button == startButton)
                StartQueue();
            else if (button == tabButtonA)
                ShowView(true);
            else if (button == tabButtonB)
                ShowView(false);
        }

        public void StartQueue()
        {
            queued = true;
            Debug.Log("match: queueing for mode " + mode);
            ScreenWait.ShowModal(Text(GameLiterals.TextKeys.LobbyMatchWait), QueueTimeout, MessageId.MatchWait, this);
            SendQueueRequest((int)mode);
        }

        void ShowView(bool a)
        {
            SetActive(viewA, a);
            SetActive(viewB, !a);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            int id = panel != null ? (int)panel.MessageId : 0;
            switch (id)
            {
                case 11: case 17: case 18:
                    RoomListPanel.HideBox();
                    LeaveToTown();
                    break;
                case 52:
                    RoomListPanel.HideBox();
                    queued = false;
                    break;
            }
        }
    }
}
