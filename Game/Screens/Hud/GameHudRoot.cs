using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The root of the in-game heads-up display: holds its sections, hides them all at start and
    // adds the play-mode controller of the mode in play (1 offline, 2 online, 3 online versus).
    // Every other piece of the play view reaches the sections through Instance.
    public class GameHudRoot : MonoBehaviour
    {
        public const int ModeNone = 0;
        public const int ModeSolo = 1;
        public const int ModeOnline = 2;
        public const int ModeVersus = 3;
        public const int CommandNone = 0;
        public const int CommandActivate = 1;
        public const int CommandDeactivate = 2;
        const string kLog = "hud: ";

        // The live root; null when no play view is loaded.
        public static GameHudRoot Instance;

        // The parent of the versus section's copy.
        public GameObject Anchor;
        public StickLayout StickPanel;
        public HudControlPanel ControlPanel;
        public HudEffectSection EffectSection;
        public ChatToggleButton ChatToggle;
        public HudAuxSection AuxSection;
        public HudSectionPair PairSection;
        // Set by OpenMode 3; null outside versus play.
        [System.NonSerialized] public VersusSection VersusSection;
        // The pickup prompt's popup, or null.
        [System.NonSerialized] public ItemDetailPopup ItemDetail;
        // The controller now attached, or null.
        [System.NonSerialized] public PlayModeController CurrentMode;
        public Component HiddenAtWakeA;
        public Component HiddenAtWakeB;
        [System.NonSerialized] public int ModeKind;
        [System.NonSerialized] public int PendingCommand;
        // The focused target's two frames at one place, found at wake (they sit in the widgets
        // part); a mode shows one of them. Null in a HUD built without them.
        [System.NonSerialized] public TargetFrame TeamFrame;
        [System.NonSerialized] public EnemyTargetFrame EnemyFrame;

        void Awake()
        {
            Instance = this;
            HideAll();
            ModeKind = ModeNone;
            UserStateHUD.Instance.Reset();
            RejoinPlayers();
            if (HiddenAtWakeA != null)
                HiddenAtWakeA.gameObject.SetActive(false);
            if (HiddenAtWakeB != null)
                HiddenAtWakeB.gameObject.SetActive(false);
            FindTargetFrames();
            AttachItemDetail();
        }

        void FindTargetFrames()
        {
            TargetFrame[] teams = GetComponentsInChildren<TargetFrame>(true);
            TeamFrame = teams.Length > 0 ? teams[0] : null;
            EnemyTargetFrame[] enemies = GetComponentsInChildren<EnemyTargetFrame>(true);
            EnemyFrame = enemies.Length > 0 ? enemies[0] : null;
        }

        // Offline play grades the enemy in focus by level colour; online play needs the frame that
        // also shows users, in their team colours and with their markers. The frame shown hides
        // its own root until something is in focus.
        public void ShowTargetFrame(bool enemyFrame)
        {
            if (TeamFrame != null && TeamFrame.gameObject.activeSelf == enemyFrame)
                TeamFrame.gameObject.SetActive(!enemyFrame);
            if (EnemyFrame != null && EnemyFrame.gameObject.activeSelf != enemyFrame)
                EnemyFrame.gameObject.SetActive(enemyFrame);
        }

        // The room's players who joined before this level's display came up (a room's game
        // start brings them with the load) are its users still: the reset has just emptied the
        // tables their joins filled.
        static void RejoinPlayers()
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return;
            foreach (Player player in world.players)
                if (player != null)
                    UserStateHUD.Instance.AddVersusUser(player);
        }

        void Start()
        {
            HideAll();
            ModeKind = ModeNone;
            CurrentMode = null;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
            Debug.Log(kLog + "root gone");
        }

        public void HideAll()
        {
            if (StickPanel != null)
                StickPanel.Show(false);
            if (ControlPanel != null)
                ControlPanel.Show(false);
            if (EffectSection != null)
                EffectSection.Show(false);
            if (ChatToggle != null)
                ChatToggle.SetVisible(false);
            if (AuxSection != null)
                AuxSection.Show(false);
            if (PairSection != null)
                PairSection.Show(false);
            if (VersusSection != null)
                VersusSection.Show(false);
        }

        // A new kind replaces the controller; leaving versus play destroys its section's copy. A
        // second call with 3 makes a second copy (the first stays, hidden): the level flow does not
        // call it again while the kind is 3.
        public void OpenMode(int kind)
        {
            HideAll();
            if (CurrentMode != null)
            {
                // Its hooks run now: at the end of the frame they would undo what the new
                // controller shows.
                CurrentMode.Retire();
                Destroy(CurrentMode);
                CurrentMode = null;
            }
            VersusSection previous = VersusSection;
            VersusSection = null;
            PlayModeController added = null;
            switch (kind)
            {
                case ModeSolo:
                    added = gameObject.AddComponent<SoloModeController>();
                    break;
                case ModeOnline:
                    added = gameObject.AddComponent<CoopModeController>();
                    break;
                case ModeVersus:
                    added = gameObject.AddComponent<VersusModeController>();
                    AttachVersusSection();
                    break;
            }
            if (added != null)
            {
                if (ControlPanel != null)
                    ControlPanel.SetHandler(added as IHudControlHandler);
                CurrentMode = added;
                if (kind != ModeVersus && previous != null)
                    Destroy(previous.gameObject);
            }
            ModeKind = kind;
            Debug.Log(kLog + "mode " + kind);
        }

        void AttachVersusSection()
        {
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Hud.VersusFolder, GameLiterals.Hud.VersusName);
            // Woken under the anchor, so that its widgets join the HUD's panel.
            GameObject parent = Anchor != null ? Anchor : gameObject;
            GameObject copy = prefab != null ? ScreenParts.AddChild(parent, prefab, GameLiterals.Hud.VersusCopyName)
                                             : WidgetTools.AddChild(parent, GameLiterals.Hud.VersusCopyName);
            VersusSection = copy.GetComponent<VersusSection>();
            if (VersusSection == null)
                VersusSection = copy.AddComponent<VersusSection>();
        }

        // The pickup prompt's item details: the HUD's own copy of the popup, small, without the
        // backdrop that would take the sticks' touches while the hero walks by an item.
        void AttachItemDetail()
        {
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Hud.ItemDetailFolder, GameLiterals.Hud.ItemDetailName);
            GameObject copy = ScreenParts.AddChild(Anchor != null ? Anchor : gameObject, prefab, GameLiterals.Hud.ItemDetailName);
            if (copy != null)
            {
                copy.transform.localPosition = prefab.transform.localPosition;
                copy.transform.localScale = prefab.transform.localScale;
                ItemDetail = copy.GetComponent<ItemDetailPopup>();
            }
        }

        public void RequestActivate()
        {
            PendingCommand = CommandActivate;
        }

        public void RequestDeactivate()
        {
            PendingCommand = CommandDeactivate;
        }

        public int CurrentKind()
        {
            return ModeKind;
        }

        void Update()
        {
            int command = PendingCommand;
            if (command == CommandNone)
                return;
            PendingCommand = CommandNone;
            if (CurrentMode == null)
                return;
            if (command == CommandActivate)
                CurrentMode.Activate();
            else if (command == CommandDeactivate)
                CurrentMode.Deactivate();
        }
    }
}
