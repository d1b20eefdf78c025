using TarneEngine;

namespace TarneGame
{
    // The level's switcher of scene transitions: 0 the exit transition (fade to black), 1 the
    // entry transition (loading tip, then fade in). It also keeps the page the world's code shows
    // with an object, in the message box: the portal's confirmation panel 0 (yes hands over to the
    // portal's confirm), and the defeated hero's two continue panels, which answer the defeated
    // state (panel 0: yes is its choice 0, no its choice 1; panel 1's OK raises him at his checkpoint).
    //
    // A level carries one switcher; where none is loaded (the title, tests) Instance makes a bare
    // one without transitions that keeps the page state, and a level's switcher takes that state
    // over as it wakes.
    public class PanelSwitcher : MonoBehaviour, IMessageBoxHandler
    {
        public const int ConfirmPanel = 0;
        public const int ExitPanel = 0;
        public const int EntryPanel = 1;
        public const int ContinuePanel = 0;
        public const int CheckpointPanel = 1;
        // The message box's two-button panel; its button 0 is yes.
        const byte kYesNoBox = 3;
        const byte kNoticeBox = 2;
        const int kYes = 0;
        const int kNo = 1;
        const string kBareName = "PanelSwitcher";

        static PanelSwitcher sInstance;

        // Hidden at wake.
        public GameObject extraObject;
        public EntryTransition entry;
        public ExitTransition exit;
        // While set the loading panel never reports done (the wave and stage code hold it).
        public bool hold;

        // The page state belongs to the game, not to a level's switcher: it outlives each.
        static bool sBusy;
        static object sData;
        static int sShownPage = -1;
        // A level was left through the exit fade: the next level's switcher enters it through the
        // entry transition. Game state, as the page is: the switcher that set it goes with its level.
        static bool sEntryDue;
        bool mBare;

        public bool busy { get { return sBusy; } set { sBusy = value; } }
        // The object the open page works on: a portal for the confirmation panel.
        public object data { get { return sData; } set { sData = value; } }
        public int shownPage { get { return sShownPage; } set { sShownPage = value; } }

        public static PanelSwitcher Instance
        {
            get
            {
                if (sInstance == null)
                {
                    var go = new GameObject(kBareName);
                    DontDestroyOnLoad(go);
                    go.AddComponent<PanelSwitcher>().mBare = true;
                }
                return sInstance;
            }
        }

        // The live switcher, or null: for readers that must not make a bare one.
        public static PanelSwitcher Live { get { return sInstance; } }

        // At wake rather than start: a show asked for in the level's first frame is not undone.
        void Awake()
        {
            PanelSwitcher previous = sInstance;
            sInstance = this;
            SetActive(extraObject, false);
            if (entry != null)
                entry.gameObject.SetActive(false);
            if (exit != null)
                exit.gameObject.SetActive(false);
            if (previous != null && previous != this && previous.mBare)
                Destroy(previous.gameObject);
        }

        // The next level loaded is entered through the entry transition (its loading tip, then the
        // fade in from white), as the exit fade that left this one ends.
        public static void EnterNextLevel()
        {
            sEntryDue = true;
        }

        public static bool EntryDue { get { return sEntryDue; } }

        // After Awake hid both transitions; a bare switcher has none, and the level's own takes the
        // entry when it wakes.
        void Start()
        {
            if (mBare || !sEntryDue)
                return;
            sEntryDue = false;
            if (entry != null)
                ShowEntry();
        }

        void OnDestroy()
        {
            if (sInstance == this)
                sInstance = null;
        }

        public void ShowWithData(int which, ITransitionListener listener)
        {
            if (which == ExitPanel && exit != null)
            {
                exit.listener = listener;
                exit.gameObject.SetActive(true);
            }
            else if (which == EntryPanel && entry != null)
            {
                entry.listener = listener;
                entry.gameObject.SetActive(true);
                if (entry.tipPanel != null)
                    entry.tipPanel.SetState(false);
            }
        }

        public void ShowEntry()
        {
            if (entry != null)
                entry.gameObject.SetActive(true);
            ShowWithData(EntryPanel, null);
        }

        public void ShowWithData(int page, object pageData)
        {
            var listener = pageData as ITransitionListener;
            if (listener != null)
            {
                ShowWithData(page, listener);
                return;
            }
            shownPage = page;
            data = pageData;
            MessageBox box = MessageBox.Instance;
            if (box == null)
                return;
            if (page == ConfirmPanel && pageData is ScenePortalZone)
                box.ShowSimple(this, Text(GameLiterals.WorldScene.PortalPromptKey), kYesNoBox);
            else if (page == ContinuePanel && pageData is PlayerDefeatedState)
                box.Show(this, Text(GameLiterals.HudWidgets.DefeatContinueKey), kYesNoBox, MessageId.DefeatContinue);
            else if (page == CheckpointPanel && pageData is PlayerDefeatedState)
                box.Show(this, Text(GameLiterals.HudWidgets.DefeatCheckpointKey), kNoticeBox, MessageId.DefeatCheckpoint);
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        public void ClearData()
        {
            data = null;
            shownPage = -1;
            if (entry != null)
                entry.listener = null;
            if (exit != null)
                exit.listener = null;
        }

        // The confirmation panel's answer: yes confirms the portal (which clears the data), no
        // leaves it behind.
        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Hide();
            var defeated = data as PlayerDefeatedState;
            if (defeated != null && panel != null)
            {
                AnswerDefeat(defeated, panel.MessageId, value);
                return;
            }
            var portal = data as ScenePortalZone;
            if (value == kYes && portal != null)
                portal.Confirm();
            else
                ClearData();
        }

        // The defeat's answer; the page is cleared first, as the second panel shows its own.
        void AnswerDefeat(PlayerDefeatedState defeated, MessageId id, int value)
        {
            ClearData();
            if (id == MessageId.DefeatContinue && (value == kYes || value == kNo))
            {
                FlowLog.Write("defeat: continue panel choice " + value);
                defeated.OnPanelChoice(value);
            }
            else if (id == MessageId.DefeatCheckpoint && value == kYes)
            {
                WorldState world = GameApp.Instance.worldState;
                Player hero = world != null ? world.LocalPlayer : null;
                FlowLog.Write("defeat: up again at checkpoint " + (hero != null ? hero.targetSceneId : 0));
                if (hero != null && hero.State == Player.DeadState)
                    defeated.Revive(hero, hero.targetSceneId);
            }
        }

        static void SetActive(GameObject go, bool active)
        {
            if (go != null)
                go.SetActive(active);
        }
    }
}
