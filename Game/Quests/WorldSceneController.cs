using System;
using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Runs a gameplay scene: brings it up in six phases, one step a frame at most, then declares it
    // ready; opens and closes its panels by id; stops the game when the online connection is lost;
    // starts levels and the daily statistics upload. One instance while the scene is loaded.
    public class WorldSceneController : SceneController, IMessageBoxHandler
    {
        const string kLog = "WorldSceneController: ";
        public const byte PhaseStart = 0;
        public const byte PhaseWaitRecords = 1;
        public const byte PhaseInterface = 2;
        public const byte PhaseWaitLevel = 3;
        public const byte PhaseHud = 4;
        public const byte PhaseReady = 5;
        const byte kPhaseDone = 6;
        // Record-table slot of the scene's own records.
        const int kSceneSlot = 39;
        public const int MainScreen = 6;
        const int kUploadScreen = 1;
        const double kUploadHours = 24.0;
        // The panels placed out of sight, below the origin.
        static readonly Vector3 kOffscreen = Vector3.up * -1000f;
        const int kLevelPage = 1;

        // False from MarkNotReady until the last start-up phase; awaited by the scene's routines.
        public static bool IsReady;

        public byte phase;
        // The phase last told (-1 before the first): opening the first screen restarts the phases
        // while they are still at the start, which adds no line.
        int m_ToldPhase = -1;
        public byte selectedLevelGroup;
        public int requestedScreen = MainScreen;
        // One slot per panel id; 37 and 38 share slot 37. Empty until the panel is first opened.
        public readonly GameObject[] panels = new GameObject[GameLiterals.WorldScene.PanelCount];
        public GameObject interfaceRoot;
        public GameObject screenHost;
        public GameObject mainPanel;
        public GameObject hudPanel;
        // What scene 19 hid as it opened: the heads-up panel (unless the game menu's modal state
        // had hidden it already) and the open game menu.
        bool mHudShownUnder19;
        bool mMenuHiddenUnder19;
        // The local clock the daily upload counts by, and whether the network is reachable.
        public Func<DateTime> now = () => DateTime.Now;
        public Func<bool> reachable = GameApp.IsReachable;
        public int uploadsStarted;

        public static void MarkNotReady()
        {
            IsReady = false;
        }

        void Start()
        {
            GameApp.Instance.mainController = this;
            MarkNotReady();
            SetPhase(PhaseStart);
            Set(0, false, true, true);
            Time.timeScale = 1f;
        }

        void SetPhase(byte next)
        {
            phase = next;
            if (next <= PhaseReady && next != m_ToldPhase)
            {
                m_ToldPhase = next;
                Debug.Log(kLog + "phase " + next);
            }
        }

        public override void ReleaseData()
        {
            RecordTableStore.Instance.ReleaseSlot(kSceneSlot);
        }

        public override void OnStateUpdate(int state)
        {
            if (WatchConnection())
                return;
            if (state == kUploadScreen && !pending)
                StartDailyUpload();
            else if (state == MainScreen && phase == kPhaseDone)
                OpenHudMode(GameApp.Instance);
            StepPhase();
        }

        // True when the connection was found lost this frame: the game stands, and outside a battle
        // a modal box says why. Online play is the connection mode, not an open link: a link whose
        // socket is already closed (a protocol error, the silence's disconnect) is no longer open,
        // and is lost. A link not open yet (a new login's, still connecting) is not: every way an
        // open link ends (the server's close, a failure, a disconnect) ends its workers, and the
        // flags they raise stay raised, where the open state flips as the connect completes.
        bool WatchConnection()
        {
            GameApp app = GameApp.Instance;
            if (app.netSession == null || app.netSession.connectionMode != 1 || !IsConnectionLost() || !WorkerStopped(app.netClient))
                return false;
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (waves == null || !waves.IsBattleOngoing())
            {
                ClosePanel(24);
                MessageBox box = MessageBox.Instance;
                if (box != null)
                    box.ShowModal(this, LocalizationManager.Instance.GetText(GameLiterals.WorldScene.ConnectionLostKey), 2, MessageId.Message1);
            }
            app.netSession.ConnectionMode = 0;
            Time.timeScale = 0f;
            return true;
        }

        static bool WorkerStopped(NetworkConnection link)
        {
            return link.WorkerEnded || link.WorkerFailed;
        }

        public bool IsConnectionLost()
        {
            NetworkConnection link = GameApp.Instance.netClient;
            if (link == null)
                return false;
            return link.WorkerEnded || !link.IsOpen || link.WorkerFailed;
        }

        // At most once a day, counted from the last attempt, reachable or not. A stamp in the future
        // (the clock was set back) counts as due, or the upload would never run again.
        public void StartDailyUpload()
        {
            DateTime at = now();
            DateTime last = GameApp.LastStatsUpload;
            if (last <= at && (at - last).TotalHours < kUploadHours)
                return;
            Debug.Log(kLog + "statistics upload due");
            GameApp.LastStatsUpload = at;
            if (!reachable())
                return;
            ++uploadsStarted;
            StartCoroutine(CreateStatsUpload());
        }

        public StatsUploadRoutine CreateStatsUpload()
        {
            return new StatsUploadRoutine(this);
        }

        void StepPhase()
        {
            switch (phase)
            {
                case PhaseStart:
                    SetPhase(PhaseWaitRecords);
                    break;
                case PhaseWaitRecords:
                    if (RecordTableStore.Instance.loaded)
                        SetPhase(PhaseInterface);
                    break;
                case PhaseInterface:
                    if (interfaceRoot == null)
                    {
                        interfaceRoot = InstantiateResource(GameLiterals.WorldScene.InterfaceRoot, Vector3.zero);
                        if (interfaceRoot != null)
                            interfaceRoot.name = GameLiterals.WorldScene.InterfaceRootName;
                    }
                    if (mainPanel == null)
                        mainPanel = LoadPanel(GameLiterals.WorldScene.MainPanel, "main", Vector3.zero);
                    SetPhase(PhaseWaitLevel);
                    break;
                case PhaseWaitLevel:
                    if (!LevelIsReady())
                        break;
                    if (screenHost == null)
                        screenHost = InstantiateResource(GameLiterals.WorldScene.ScreenHost, Vector3.zero);
                    SetPhase(PhaseHud);
                    break;
                case PhaseHud:
                    if (hudPanel == null)
                        hudPanel = InstantiateResource(GameLiterals.WorldScene.HudPanel, Vector3.zero);
                    QuestHudSource.Install();
                    // A battle's drop that found the bag full waits in the player data for the
                    // next scene, to be put down beside the hero.
                    if (GameApp.Instance.dropGenerator != null)
                        GameApp.Instance.dropGenerator.SpawnPickupAtPlayer();
                    SetPhase(PhaseReady);
                    break;
                case PhaseReady:
                    GameApp app = GameApp.Instance;
                    if (app.profile != null && app.profile.saveCount == 0)
                        app.SaveAll();
                    OpenHudMode(app);
                    IsReady = true;
                    PanelSwitcher.Instance.busy = false;
                    Debug.Log(kLog + "ready");
                    FlowLog.Write("world: ready");
                    phase = kPhaseDone;
                    Set(requestedScreen, false, false, true);
                    break;
            }
        }

        // Offline 1, online versus 3, other online play 2; a mode that shows already is kept. Once
        // ready, every frame of the main screen: a room left or a link lost within the level gives
        // the solo controls back, as the online sections (the chat log and its help lines) are the
        // online controller's and only a mode change hides them.
        public static void OpenHudMode(GameApp app)
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud == null)
                return;
            NetSessionState session = app.netSession;
            int kind = session == null || !session.IsOnline() ? GameHudRoot.ModeSolo
                : session.IsVersusMode() ? GameHudRoot.ModeVersus : GameHudRoot.ModeOnline;
            if (hud.ModeKind != kind)
                hud.OpenMode(kind);
        }

        // The level's controlling component is absent, disabled or started.
        static bool LevelIsReady()
        {
            var driver = (LevelDriver)FindObjectOfType(typeof(LevelDriver));
            return driver == null || !driver.enabled || driver.Started;
        }

        static GameObject InstantiateResource(string path, Vector3 at)
        {
            var prefab = Resources.Load(path) as GameObject;
            return prefab == null ? null : (GameObject)Instantiate(prefab, at, Quaternion.identity);
        }

        // "folder/name" of a localized prefab; a path not built yet or a prefab that does not load
        // fills nothing.
        static GameObject LoadPanel(string path, string what, Vector3 at)
        {
            if (string.IsNullOrEmpty(path))
            {
                Debug.Log(kLog + "panel " + what + " has no prefab");
                return null;
            }
            int slash = path.LastIndexOf('/');
            GameObject prefab = slash < 0 ? ResourceLoader.LoadLocalized(path, path)
                : ResourceLoader.LoadLocalized(path.Substring(0, slash), path.Substring(slash + 1));
            if (prefab == null)
            {
                Debug.LogError(kLog + "panel " + what + " did not load from " + path);
                return null;
            }
            return (GameObject)Instantiate(prefab, at, Quaternion.identity);
        }

        static int SlotOf(int id)
        {
            return id == 38 ? 37 : id;
        }

        // The panel of the id, loaded and made on first use.
        public GameObject EnsurePanel(int id, Vector3 at)
        {
            int slot = SlotOf(id);
            if (panels[slot] == null)
                panels[slot] = LoadPanel(GameLiterals.WorldScene.Panels[id], id.ToString(), at);
            return panels[slot];
        }

        public GameObject GetPanel(int id)
        {
            return id < 0 || id >= panels.Length ? null : panels[SlotOf(id)];
        }

        void DestroyPanel(int id)
        {
            int slot = SlotOf(id);
            if (panels[slot] == null)
                return;
            SceneUtil.DestroyTree(panels[slot]);
            panels[slot] = null;
        }

        public override void OnStateEnter(int state)
        {
            OpenPanel(state);
        }

        public override void OnStateExit(int state)
        {
            ClosePanel(state);
        }

        public void OpenPanel(int id)
        {
            switch (id)
            {
                case 0:
                    RecordTableStore.Instance.MarkSlotUsed(kSceneSlot);
                    ResetRecordHeader();
                    break;
                case 1:
                    EnsurePanel(1, Vector3.zero);
                    PanelSwitcher.Instance.busy = true;
                    SetPhase(PhaseStart);
                    break;
                case 9:
                    OpenLobby();
                    // The screens behind the lobby show what the login and the rooms change; a
                    // return another screen armed is not taken as the lobby opens.
                    GameScreenManager.Instance.LoadScreenData(false);
                    Time.timeScale = 1f;
                    FlowLog.Write("world: the co-op lobby opened, the screens' data reloaded");
                    break;
                case 15: case 17: case 21: case 25: case 26: case 27: case 29: case 35: case 34: case 36:
                    EnsurePanel(id, Vector3.zero);
                    break;
                // Without a session the mode match logs in itself; with one (a room's party) the
                // party match starts the room's match together.
                case 37:
                    if (panels[SlotOf(id)] == null)
                        panels[SlotOf(id)] = LobbyScreenBuilder.OwnerOf(LobbyScreenBuilder.OpenModeMatch().gameObject);
                    break;
                case 38:
                    if (panels[SlotOf(id)] == null)
                        panels[SlotOf(id)] = LobbyScreenBuilder.OwnerOf(LobbyScreenBuilder.OpenPartyMatch().gameObject);
                    break;
                case 19:
                    GameObject shown = EnsurePanel(19, Vector3.zero);
                    if (shown != null)
                        shown.SetActiveRecursively(true);
                    // The game menu that led here waits hidden with the heads-up panel, each to
                    // come back as it was.
                    mHudShownUnder19 = hudPanel != null && hudPanel.activeSelf;
                    if (hudPanel != null)
                        hudPanel.SetActive(false);
                    mMenuHiddenUnder19 = GameMenuLayout.SetShown(false);
                    break;
                case 22:
                    EnsurePanel(22, kOffscreen);
                    EnsurePanel(23, kOffscreen);
                    EnsurePanel(25, Vector3.zero);
                    break;
                case 23:
                    EnsurePanel(23, kOffscreen);
                    EnsurePanel(25, Vector3.zero);
                    break;
                case 28:
                    EnsurePanel(28, kOffscreen);
                    break;
            }
        }

        // The co-op lobby is built in code rather than loaded. It hides its panels as it starts; its
        // room list, which logs in, shows once it has.
        void OpenLobby()
        {
            if (panels[9] != null)
                return;
            CoopLobbyScreen lobby = LobbyScreenBuilder.OpenLobby();
            panels[9] = LobbyScreenBuilder.OwnerOf(lobby.gameObject);
            StartCoroutine(ShowRoomListOnceOpen(lobby));
        }

        static IEnumerator ShowRoomListOnceOpen(CoopLobbyScreen lobby)
        {
            while (lobby != null && CoopLobbyScreen.Instance != lobby)
                yield return null;
            if (lobby != null)
                lobby.ShowRoomList();
        }

        public void ClosePanel(int id)
        {
            switch (id)
            {
                case 9: case 15: case 17: case 19: case 21: case 25: case 26: case 27: case 28: case 29:
                case 34: case 35: case 36: case 37: case 38:
                    DestroyPanel(id);
                    if (id == 19)
                        LeaveScene19();
                    if (id == ScreenRequests.LockedScene)
                        ScreenRequests.Scene27Open = false;
                    break;
                case 22:
                    DestroyPanel(22);
                    DestroyPanel(23);
                    break;
                case 23:
                    DestroyPanel(23);
                    break;
            }
        }

        void LeaveScene19()
        {
            if (hudPanel != null && mHudShownUnder19)
                hudPanel.SetActive(true);
            if (mMenuHiddenUnder19)
                GameMenuLayout.SetShown(true);
            mHudShownUnder19 = mMenuHiddenUnder19 = false;
        }

        public void RequestMainScreen()
        {
            Request(MainScreen);
        }

        public void ResetRecordHeader()
        {
            RecordTableStore.Instance.ResetHeader(false, 0);
            Set(1, false, true, false);
        }

        public bool CanShowPopup()
        {
            MessageBox box = MessageBox.Instance;
            return (Current == MainScreen || Current == 27) && (box == null || box.IsShowing() == 0);
        }

        // Shows the level page when some level belongs to the group.
        public bool SelectLevelGroup(byte group)
        {
            bool listed = false;
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                listed |= level.areaId == group;
            if (!listed)
                return false;
            PanelSwitcher.Instance.ShowWithData(kLevelPage, this);
            selectedLevelGroup = group;
            return true;
        }

        public void StartSelectedLevel()
        {
            GameApp app = GameApp.Instance;
            PanelSwitcher.Instance.ClearData();
            app.netSession.MatchState = 0;
            if (app.levelContext != null)
                app.levelContext.SetupUnits();
            LevelConfig level = app.GetWorldState().GetLevelConfig(selectedLevelGroup);
            Debug.Log(kLog + "start level group " + selectedLevelGroup);
            if (level != null)
                Application.LoadLevel(level.sceneName);
        }

        public void ShowCountMessage(int count)
        {
            MessageBox box = MessageBox.Instance;
            if (box == null || box.IsShowing() != 0)
                return;
            string text = LocalizationManager.Instance.GetText(GameLiterals.WorldScene.CountMessageKey)
                .Replace(GameLiterals.WorldScene.CountMarker, count.ToString());
            box.Show(this, text, 2, MessageId.Message51);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            OnMessageBoxResult(panel);
        }

        // A map level's battle goes on alone with its next wave; elsewhere the session ends and the
        // scene is entered again offline. Both let the game run again: the watch stood it still,
        // and a wave begun at time scale 0 would never come.
        void ConnectionLostAnswered(MessageBox box)
        {
            Time.timeScale = 1f;
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (MapProgressTracker.IsCurrentLevelMapLevel() && waves != null)
            {
                if (box != null)
                    box.Hide();
                waves.BeginWave();
                FlowLog.Write("world: the link lost, the map's battle goes on with its next wave");
                return;
            }
            GameApp app = GameApp.Instance;
            app.EndNetworkSession();
            if (box != null)
                box.Hide();
            if (Current != MainScreen)
                GameScreenManager.Instance.LoadScreenData(false);
            Set(MainScreen, false, false, true);
            app.GetWorldState().EnterScene();
            FlowLog.Write("world: the link lost, " + Application.loadedLevelName + " entered again offline");
        }

        public void OnMessageBoxResult(MessageBoxPanel panel)
        {
            MessageId id = panel == null ? 0 : panel.MessageId;
            Debug.Log(kLog + "message box " + (int)id);
            MessageBox box = MessageBox.Instance;
            if (id == MessageId.Message1)
                ConnectionLostAnswered(box);
            else if (id == MessageId.Message51 && box != null)
            {
                box.Hide();
            }
        }
    }
}
