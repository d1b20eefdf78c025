using TarneEngine;

namespace TarneGame
{
    // The base of the matchmaking panels: one open at a time, a roster of the players present, and
    // the queue's state: attempts answered with a wait since the last refusal, and a retry timer
    // on game time. The network replies call its hooks on the open panel.
    public class MatchQueuePanel : InteractiveElement
    {
        public const int PartyState = 37;
        public const int QueueState = 38;
        public const float RosterRefreshSeconds = 1.5f;
        // A wait answer of 0 s would resend every frame.
        public const float MinRetrySeconds = 1f;

        public static MatchQueuePanel Instance;

        public PlayerStatsList roster;
        public float lastRosterRefresh;
        public bool waiting;
        // Game time of the wait's start, or of the last request.
        public float waitStart;
        public byte attempts;
        public float retrySeconds = 10f;

        public static bool IsOpen()
        {
            return Instance != null;
        }

        public override void RequestClose()
        {
            ClosePending = true;
            LeaveToTown();
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Instance == this)
            {
                Instance = null;
                RankingPanel.CloseOpen();
            }
        }

        public override bool PausesGame()
        {
            return false;
        }

        public override byte GetDecorationFlags()
        {
            return CloseButtonBit;
        }

        // The panel is the open one from its enabling: its login, sent then, may be answered before
        // its first frame, and the answer joins only the open panel.
        protected override void OnEnable()
        {
            base.OnEnable();
            Instance = this;
        }

        protected override void Open()
        {
            base.Open();
            Instance = this;
            AutoClose = true;
            waiting = false;
        }

        public virtual void OnMatchReady() { }

        // Every player of the room is ready (193): the match may begin.
        public virtual void StartMatch()
        {
            Debug.Log("match: everyone is ready");
        }

        public virtual void OnQueueRefused()
        {
            Debug.Log("match: queue refused after " + attempts + " waits");
            attempts = 0;
        }

        public virtual void OnQueued(byte seconds)
        {
            Debug.Log("match: asked to wait " + seconds + " s");
            waiting = true;
            waitStart = Time.time;
            retrySeconds = Mathf.Max(MinRetrySeconds, seconds);
            attempts = (byte)(attempts + 1);
        }

        public virtual void OnRosterChanged()
        {
            Debug.Log("match: the roster changed");
            RefreshRoster();
        }

        void RefreshRoster()
        {
            if (roster != null)
                roster.ShowUsers(VersusUser.ListOf(UserStateHUD.Instance.GetShownUsers().Values));
        }

        public virtual void OnQueueOpened()
        {
            Debug.Log("match: the queue opened");
        }

        public virtual void OnSessionJoined()
        {
            Debug.Log("match: the session joined");
        }

        public virtual void Tick()
        {
            if (Time.time - lastRosterRefresh <= RosterRefreshSeconds)
                return;
            RefreshRoster();
            lastRosterRefresh = Time.time;
        }

        protected virtual void Update()
        {
            ScreenNetPump.Step();
            Tick();
        }

        // Whether the retry of a wait answer is due.
        protected bool RetryDue()
        {
            return waiting && Time.time - waitStart > retrySeconds;
        }

        public void SendQueueRequest(int mode)
        {
            waitStart = Time.time;
            waiting = false;
            RoomListPanel.Send(new Message30((byte)mode, attempts));
        }

        public void LeaveToTown()
        {
            GameApp.Instance.EndNetworkSession();
            RoomListPanel.RequestTown();
        }

        public static void RequestReturnState()
        {
            SceneChangeRequest flow = GameApp.Instance.MainController;
            if (flow == null)
            {
                Debug.LogWarning("match: no game flow to return to");
                return;
            }
            flow.Set(GameApp.Instance.netSession.connectionMode == 0 ? PartyState : QueueState, false, false, true);
        }

        protected static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        protected static void SetActive(GameObject go, bool active)
        {
            if (go != null && go.activeSelf != active)
                go.SetActive(active);
        }

        // Message 27 with the character's account, once the session is ready.
        protected static void SendRecordRequest()
        {
            PlayerData data = GameApp.Instance.playerData;
            if (data != null)
                RoomListPanel.Send(new Message27(data.record.serverId));
        }
    }
}
