using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Matchmaking with the party: the start button opens the queue with the local player's id
    // (message 193); the mode check boxes tell the server the chosen mode (message 29). It retries
    // a wait only while nobody of the party is present. Repeated starts within 5 s are ignored.
    public class PartyMatchPanel : MatchQueuePanel, IMessageBoxHandler
    {
        public const float StartRepeatSeconds = 5f;
        public const float QueueTimeout = 1000f;

        public GameObject startButton;
        public GameObject waitingObject;
        // Shown while nobody of the party is present.
        public Component emptyListHint;
        public UiButton startButtonControl;
        public GameObject tabButtonB;
        public GameObject tabButtonA;
        public GameObject viewA;
        public GameObject viewB;
        public int mode;
        // Game time; far back so that the first tap counts.
        public float lastStartClick = -1000f;
        public bool queueOpened;
        public bool requestPending;

        // The room's other players in the world: the party.
        static int PartyCount
        {
            get
            {
                WorldState world = GameApp.Instance.GetWorldState();
                return world != null ? world.players.Count : 0;
            }
        }

        protected override void Open()
        {
            base.Open();
            AddListeners(startButton);
            AddListeners(tabButtonA);
            AddListeners(tabButtonB);
            SetActive(waitingObject, false);
            queueOpened = false;
            requestPending = false;
            attempts = 0;
            waiting = false;
            SetActive(viewA, false);
            SetActive(viewB, true);
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            RefreshPartyButtons();
            SendRecordRequest();
        }

        public void RefreshPartyButtons()
        {
            GameObject hint = emptyListHint != null ? emptyListHint.gameObject : null;
            if (PartyCount >= 1)
            {
                SetActive(hint, false);
                if (startButtonControl != null && !startButtonControl.isEnabled)
                    startButtonControl.isEnabled = true;
            }
            else
            {
                SetActive(hint, true);
            }
        }

        public override void Tick()
        {
            base.Tick();
            RefreshPartyButtons();
            if (queueOpened && PartyCount == 0 && RetryDue())
                SendQueueRequest(mode);
        }

        public void SelectModeZero(bool isChecked)
        {
            SelectMode(isChecked, 0);
        }

        public void SelectModeOne(bool isChecked)
        {
            SelectMode(isChecked, 1);
        }

        void SelectMode(bool isChecked, int value)
        {
            if (!isChecked)
                return;
            mode = value;
            RoomListPanel.Send(new Message29((byte)value));
        }

        public override void OnQueueOpened()
        {
            base.OnQueueOpened();
            queueOpened = true;
            SetActive(startButton, false);
            SetActive(waitingObject, true);
        }

        public override void OnQueueRefused()
        {
            base.OnQueueRefused();
            ScreenWait.Hide();
            RoomListPanel.ShowBox(this, Text(GameLiterals.TextKeys.LobbyMatchWait), MessageId.MatchWait);
        }

        // The whole party is ready: it queues for its mode together.
        public override void StartMatch()
        {
            base.StartMatch();
            SendQueueRequest(mode);
        }

        public override void OnMatchReady()
        {
            ScreenWait.Hide();
        }

        public override void OnButtonClick(GameObject button)
        {
            if (HeroBusy || Time.time - lastStartClick <= StartRepeatSeconds)
                return;
            if (button == startButton)
            {
                requestPending = true;
                lastStartClick = Time.time;
                ScreenWait.ShowModal(Text(GameLiterals.TextKeys.LobbyMatchWait), QueueTimeout, MessageId.MatchWait, this);
                RoomListPanel.Send(new Message193(GameFlags.Instance.playerId));
            }
            else if (button == tabButtonA && !requestPending)
            {
                Debug.Log("match: view A");
                SetActive(viewA, true);
                SetActive(viewB, false);
            }
            else if (button == tabButtonB && !requestPending)
            {
                Debug.Log("match: view B");
                SetActive(viewA, false);
                SetActive(viewB, true);
            }
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null || (int)panel.MessageId != 52)
                return;
            RoomListPanel.HideBox();
            SetHeroBusy(false);
            requestPending = false;
        }

        // The local player's busy flag: an invitation's question holds it.
        static PlayerInputController HeroController
        {
            get
            {
                WorldState world = GameApp.Instance.GetWorldState();
                LocalHero hero = world != null ? world.LocalPlayer : null;
                return hero != null ? hero.controller : null;
            }
        }

        static bool HeroBusy
        {
            get
            {
                PlayerInputController controller = HeroController;
                return controller != null && controller.InviteBusy;
            }
        }

        static void SetHeroBusy(bool busy)
        {
            PlayerInputController controller = HeroController;
            if (controller != null)
                controller.InviteBusy = busy;
        }
    }
}
