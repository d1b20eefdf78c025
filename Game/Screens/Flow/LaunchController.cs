using System;
using TarneEngine;
using SponsorPay;
using TarneKits;

namespace TarneGame
{
    // The launch level's flow controller: loads the record tables behind the loading screen, checks
    // the save files, starts the title music and shows the title and the other start-up panels on
    // request. States are scene ids: 0 (tables marked), 1 (loading), 0 again without entry, 2.
    public class LaunchController : SceneChangeRequest, IMessageBoxHandler
    {
        const string kLog = "launch: ";
        public const byte kPhaseIdle = 0;
        public const byte kPhaseLoading = 1;
        public const byte kPhaseFinished = 4;
        public const int kDamagedSaveBox = 57;
        public const int kDamagedCharacterBox = 61;
        const byte kBoxLayout = 2;
        // Table 39 is loaded by the game, not the launch.
        const int kLastLaunchTable = 59;
        const int kSkippedTable = 39;
        const int kHeaderCount = 50;

        public NetworkConnection connection;
        public GameObject titlePanel;
        public GameObject panel18;
        public GameObject panel19;
        public GameObject loadingScreen;
        public GameObject panel20;
        public GameObject panel39;
        public byte loadPhase;

        // Set once the save check has run: the profile may be written.
        public static bool savesReady;

        // The save-file check; the game's own unless a test gives one.
        public Func<int> saveFileCheck;

        void Start()
        {
            if (!GameCenterBinding.isPlayerAuthenticated())
                GameCenterBinding.authenticateLocalPlayer();
            RecordTableStore.Instance.EnsureLoaded();
            loadPhase = kPhaseLoading;
            GameApp app = GameApp.Instance;
            app.MainController = this;
            app.netSession.connectionMode = 0;
            Set(0, false, true, true);
            NetworkSession session = NetworkSession.Instance;
            session.ResetBuffers();
            session.SetLocalIndex(-1);
            session.SetFactor(3f);
            if (string.IsNullOrEmpty(app.deviceId))
            {
                app.deviceId = DeviceAddress();
                Debug.Log(kLog + "device " + app.deviceId);
            }
            IOSSponsorPayPlugin.Instance.Start(GameSettings.Get(GameLiterals.OffSettings.OfferWallAppId, ""), app.deviceId,
                                               GameSettings.Get(GameLiterals.OffSettings.OfferWallHandler, ""));
            app.StartNetworkThread();
            if (GameApp.IsReachable())
            {
                StartCoroutine(new InstallPingRoutine(this));
                StartCoroutine(new AdsConfigStartupRoutine(this));
                StartCoroutine(new StatusCheckRoutine(this));
            }
        }

        // The analytics bridge's device address; a host without the native entry gives none.
        static string DeviceAddress()
        {
            try
            {
                return FlurryScript.GetMacAddress() ?? "";
            }
            catch (Exception e)
            {
                Debug.LogWarning(kLog + "no device address: " + e.Message);
                return "";
            }
        }

        protected override void Update()
        {
            base.Update();
            PumpNetwork();
        }

        public void PumpNetwork()
        {
            connection = GameApp.Instance.netClient;
            if (connection != null && GameApp.Instance.netSession.connectionMode == 1)
                connection.DispatchIncoming();
        }

        public override void ReleaseData()
        {
        }

        public override void OnStateEnter(int state)
        {
            FlowLog.Write("launch: state " + state);
            switch (state)
            {
                case 0:
                    RecordTableStore store = RecordTableStore.Instance;
                    if (!GameApp.Instance.profile.loaded)
                    {
                        store.MarkSlotRangeUsed(0, kSkippedTable - 1);
                        store.MarkSlotRangeUsed(kSkippedTable + 1, kLastLaunchTable);
                        // The quest events of world message 142 load with the configuration.
                        store.MarkSlotUsed(GameConfig.QuestEventTable);
                        store.MarkSlotRangeUsed(73, 74);
                    }
                    store.ResetHeader(false, kHeaderCount);
                    Set(1, false, true, false);
                    break;
                case 1:
                    if (loadingScreen == null)
                        loadingScreen = Create(GameLiterals.Launch.Loading);
                    loadPhase = kPhaseIdle;
                    break;
                case 2:
                case 3:
                    Show(ref titlePanel, GameLiterals.Launch.Title);
                    if (state == 2)
                        FlowLog.Write("title");
                    break;
                case 18: Show(ref panel18, GameLiterals.Launch.Panel18); break;
                case 19: Show(ref panel19, GameLiterals.Launch.Panel19); break;
                case 20: Show(ref panel20, GameLiterals.Launch.Panel20); break;
                case 39:
                    if (panel39 == null)
                        panel39 = Create(GameLiterals.Launch.Panel39);
                    break;
            }
        }

        public override void OnStateExit(int state)
        {
            switch (state)
            {
                case 1:
                    if (loadingScreen != null)
                        SceneUtil.DestroyTree(loadingScreen);
                    loadingScreen = null;
                    break;
                case 2: Hide(titlePanel); break;
                case 18: Hide(panel18); break;
                case 19: Hide(panel19); break;
                case 20: Hide(panel20); break;
                case 39:
                    if (panel39 != null)
                        SceneUtil.DestroyTree(panel39);
                    panel39 = null;
                    break;
            }
        }

        public override void OnStateUpdate(int state)
        {
            if (state == 0)
            {
                Request(2);
                return;
            }
            if (state != 1 || previousState != 0)
                return;
            LoadingScreen screen = loadingScreen != null ? loadingScreen.GetComponent<LoadingScreen>() : null;
            switch (loadPhase)
            {
                case kPhaseIdle:
                    if (screen != null)
                    {
                        screen.PlayClip(GameLiterals.Launch.LoadingClip, WrapMode.ClampForever, 0f);
                    }
                    loadPhase = kPhaseLoading;
                    break;
                case kPhaseLoading:
                    RecordTableStore store = RecordTableStore.Instance;
                    if (store.Step())
                    {
                        loadPhase = kPhaseFinished;
                        ReportTables(store);
                    }
                    if (screen != null)
                        screen.progress = store.progress / 100f;
                    break;
                case kPhaseFinished:
                    if (screen != null)
                        screen.progress = 1f;
                    // A screen that is missing altogether holds nothing up either.
                    if (screen != null && !screen.IsClipFinished())
                        break;
                    Resources.UnloadUnusedAssets();
                    RunSaveCheck();
                    savesReady = true;
                    // The launch's load counts as a completed save for the cloud reload of a pause
                    // or quit, once nothing is left to answer: while box 57 or 61 waits, a reload
                    // would load the files the player is being asked about.
                    if (GameApp.Instance.profile.loaded)
                        CloudSaveManager.saveCompleted = true;
                    GameSoundManager sounds = GameSoundManager.Current;
                    if (sounds != null)
                        sounds.PlayMusic(GameLiterals.Launch.TitleMusic);
                    Set(previousState, true, false, false);
                    break;
            }
        }

        // Once a launch. The profile counts as loaded only when nothing is left to answer: while box
        // 57 is up a save would write over the damaged files, and while box 61 is up the player
        // has not yet been told that a character is kept aside.
        public void RunSaveCheck()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            if (profile.loaded)
                return;
            Debug.Log(kLog + "checking the save files");
            LoadConfiguration();
            int result = saveFileCheck != null ? saveFileCheck() : app.LoadProfile();
            FlowLog.Write("save check: " + result);
            switch (result)
            {
                case GameApp.LoadedCode:
                    bool mainLoaded = LoadMainCharacter();
                    if (CloudSaveManager.characterLoadFailed)
                    {
                        // Told before anything replaces a damaged main character; nothing is
                        // saved meanwhile.
                        replaceMainOnAnswer = !mainLoaded;
                        profile.loaded = false;
                        if (AskDamagedCharacter(app))
                            return;
                        Debug.LogError(kLog + "no message box for box " + kDamagedCharacterBox);
                        profile.loaded = true;
                    }
                    if (!mainLoaded)
                        ReplaceMainCharacter();
                    break;
                case GameApp.MissingCode:
                    FlowLog.Write("saves: no save files, new profile");
                    StartNewProfile();
                    break;
                case GameApp.ErrorCode:
                case GameApp.DamagedCode:
                    CloudSaveManager.saveDamaged = true;
                    if (AskDamagedSave())
                        return;
                    // No box to answer: the same answer at once rather than a launch that waits forever.
                    Debug.LogError(kLog + "no message box for box 57");
                    StartNewProfile();
                    return;
            }
            profile.loaded = true;
        }

        // Until character creation is built the launch plays with one character, made here.
        public const string DemoCharacter = "Demo";

        // Whether a damaged main character is replaced once the player has answered box 61.
        bool replaceMainOnAnswer;

        // The profile's main character; false when there is none to play.
        static bool LoadMainCharacter()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            if (!PlayerProfile.IsNonEmpty(profile.saveName) || !app.LoadCharacter(profile.saveName))
                return false;
            CharacterRecord record = app.playerData.record;
            FlowLog.Write("saves: loaded " + record.name + ", level " + record.level + ", gold " + record.GetGold());
            return true;
        }

        // A profile without a main character that reads gets the demo character. A damaged one
        // was kept aside by the load, and its name stays in the profile.
        static void ReplaceMainCharacter()
        {
            FlowLog.Write("saves: no main character, the demo character");
            MakeDemoCharacter(GameApp.Instance.profile.saveName != DemoCharacter);
        }

        // A new player's profile with the demo character, saved at once. The characters whose
        // files are in the folder (after a damaged profile) stay listed.
        static void StartNewProfile()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            profile.ResetDefaults();
            foreach (string name in app.CharacterNamesInFolder())
                profile.AddSaveName(name);
            profile.loaded = true;
            MakeDemoCharacter(true);
        }

        // A demo character saved before is kept: a new profile (after damaged profile files, say)
        // does not write over the character files, which read on their own.
        static void MakeDemoCharacter(bool keepSaved)
        {
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            profile.loaded = true;
            if (!profile.saveNames.Contains(DemoCharacter))
                profile.AddSaveName(DemoCharacter);
            profile.saveName = DemoCharacter;
            PlayerData data = app.playerData;
            if (keepSaved && app.LoadCharacter(DemoCharacter))
            {
                FlowLog.Write("saves: kept " + DemoCharacter + ", level " + data.record.level + ", gold " + data.record.GetGold());
            }
            else
            {
                data.record.ResetForNewGame();
                data.record.SetIdentity(DemoCharacter, data.record.job, data.record.bodyType);
                data.GiveStartingSkillPoint();
                data.npcStates.Reload();
            }
            FlowLog.Write(app.SaveAll() ? "saves: saved " + DemoCharacter : "saves: the new profile could not be saved");
        }

        static void ReportTables(RecordTableStore store)
        {
            int loaded = 0;
            foreach (PackedRecordTable table in store.tables)
            {
                if (table != null)
                    ++loaded;
            }
            FlowLog.Write("record tables: " + loaded + " tables");
        }

        // A key no language has, echoed as itself.
        const string kMissingKey = "boot.no.such.text";

        // The design tables into the configuration, once the tables are in.
        static void LoadConfiguration()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            GameConfig config = GameConfig.Instance;
            PlayerProfile.LoadStaticData();
            FlowLog.Write("config: " + config.enemiesById.Count + " enemies, " + (config.statItems.Count + config.valueItems.Count) + " items, "
                + config.levels.Count + " levels");
            FlowLog.Write("text: " + GameLiterals.TextKeys.BootText + " = " + texts.GetText(GameLiterals.TextKeys.BootText));
            FlowLog.Write("text: " + kMissingKey + " = " + texts.GetText(kMissingKey) + (texts.texts.ContainsKey(kMissingKey) ? "" : " (no text)"));
        }

        // Modal, so that no other box replaces it before it is answered.
        bool AskDamagedSave()
        {
            MessageBox box = MessageBox.Instance;
            string text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.SaveDamaged);
            Debug.Log(kLog + "message box " + kDamagedSaveBox + ": " + text);
            return box != null && box.ShowModal(this, text, kBoxLayout, MessageId.DamagedSave) != null;
        }

        // Box 61 names the damaged characters; modal like box 57.
        bool AskDamagedCharacter(GameApp app)
        {
            MessageBox box = MessageBox.Instance;
            string names = string.Join(", ", app.damagedCharacters.ToArray());
            string text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.CharacterDamaged).Replace("{0}", names);
            FlowLog.Write("saves: damaged characters kept aside: " + names);
            Debug.Log(kLog + "message box " + kDamagedCharacterBox + ": " + text);
            return box != null && box.ShowModal(this, text, kBoxLayout, MessageId.DamagedCharacter) != null;
        }

        // Box 57: whichever button, the profile starts again with the demo character; the damaged
        // files stay kept aside. Box 61: the profile may be saved again, and a damaged main
        // character gives way to the demo character; its files stay kept aside and its name listed.
        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null || (panel.MessageId != MessageId.DamagedSave && panel.MessageId != MessageId.DamagedCharacter))
                return;
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
            if (panel.MessageId == MessageId.DamagedCharacter)
            {
                FlowLog.Write("saves: the damaged characters told");
                GameApp app = GameApp.Instance;
                app.damagedCharacters.Clear();
                CloudSaveManager.characterLoadFailed = false;
                app.profile.loaded = true;
                CloudSaveManager.saveCompleted = true;
                if (replaceMainOnAnswer)
                    ReplaceMainCharacter();
                return;
            }
            FlowLog.Write("saves: a new profile in place of the damaged one");
            StartNewProfile();
        }

        void Show(ref GameObject panel, string name)
        {
            if (panel == null)
                panel = Create(name);
            else
                panel.SetActive(true);
        }

        static void Hide(GameObject panel)
        {
            if (panel != null)
                panel.SetActive(false);
        }

        static GameObject Create(string name)
        {
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Launch.PanelFolder, name);
            return prefab != null ? Instantiate(prefab) as GameObject : null;
        }
    }
}
