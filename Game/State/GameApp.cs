using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Threading;
using TarneEngine;

namespace TarneGame
{
    // The one object through which the game reaches its running state: the level context, world
    // state, player data and profile, the network connection and session, the bundle registry and
    // the drop generator. A plain object behind a lazy accessor. Main thread only, but for the
    // network worker, which reads deviceId.
    public partial class GameApp
    {
        public const int kFrameRate = 60;
        const string kLog = "game: ";
        // Play mode of the team matches.
        const int kTeamMode = 4;

        // Thirteen level names in six music groups; each group has a music and a footstep key, the
        // last pair being the default of a level in no group.
        static readonly string[][] s_MusicGroups = {
            new[] { "World" },
            new[] { "Area1" },
            new[] { "Area2", "Area3", "Area4" },
            new[] { "Arena" },
            new[] { "Versus1", "Versus2", "Versus3", "Versus4" },
            new[] { "Team1", "Team2", "Team3" },
        };
        static readonly string[] s_Music = { "music_hub", "music_field", "music_ruins", "music_ruins", "music_versus", "music_default" };
        static readonly string[] s_Footsteps = { "steps_stone", "steps_stone", "steps_grass", "steps_stone", "steps_grass", "steps_default" };
        const int kDefaultMusicGroup = 5;

        static GameApp s_Instance;
        // Due at once: a day before the start.
        public static DateTime lastDailyCheck = DateTime.Now.AddHours(-24);
        // Level name to music group; built on first use.
        static Dictionary<string, int> levelMusicMap;

        public LevelContext levelContext;
        public WorldState worldState;
        public BundleRegistry bundleRegistry;
        public NetworkConnection netClient;
        public DropGenerator dropGenerator;
        public PlayerData playerData;
        public PlayerProfile profile;
        public NetSessionState netSession;
        public SceneChangeRequest mainController;
        // Play mode 4 only.
        public TeamState teamState;
        public readonly VersusMatchState versusMatch = new VersusMatchState();
        public string deviceId;
        // Messages and bytes a second, from the connection's statistics.
        public float sendMessageRate;
        public float sendByteRate;
        public bool networkThreadStarted;
        public bool foregroundReturnPending;
        // The native side's last "SetCurrentGround": back in the foreground.
        public bool enteredForeground;
        public int rewardReportLimit;
        // The web service's status byte, from the start-up's status check.
        public byte serverStatus;
        public int lastOrientation;
        public bool pushRegistrationPending;

        // Also builds a detached object that is not the singleton.
        public GameApp()
        {
            playerData = new PlayerData();
            profile = new PlayerProfile();
            netSession = new NetSessionState(0, 0);
            foregroundReturnPending = true;
            rewardReportLimit = 50;
        }

        // The first call builds the object and fixes the frame rate; later calls only return it.
        // The getter is read many times a frame: it stays small, and the compiler is asked to inline
        // it (it leaves even this one out of line unasked).
        public static GameApp Instance
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return s_Instance ?? Create(); }
        }

        static GameApp Create()
        {
            s_Instance = new GameApp();
            s_Instance.lastOrientation = 1;
            s_Instance.pushRegistrationPending = true;
            Application.targetFrameRate = kFrameRate;
            return s_Instance;
        }

        public WorldState GetWorldState()
        {
            if (worldState == null)
                worldState = new WorldState();
            return worldState;
        }

        public BundleRegistry BundleRegistry
        {
            get
            {
                if (bundleRegistry == null)
                    bundleRegistry = new BundleRegistry();
                return bundleRegistry;
            }
        }

        public SceneChangeRequest MainController
        {
            get { return mainController; }
            set { mainController = value; }
        }

        public LevelContext LevelContext { get { return levelContext; } }
        public NetworkConnection NetClient { get { return netClient; } }
        public DropGenerator DropGenerator { get { return dropGenerator; } }
        public PlayerData PlayerData { get { return playerData; } }
        public PlayerProfile Profile { get { return profile; } }
        public NetSessionState NetSession { get { return netSession; } }
        public TeamState TeamState { get { return teamState; } }

        public void CreateDropGenerator()
        {
            dropGenerator = new DropGenerator();
            dropGenerator.Init();
        }

        public void ClearLevelContext()
        {
            levelContext = null;
        }

        public void StartLevel()
        {
            levelContext = new LevelContext();
            GameFlags.Instance.matchTimer.elapsed = 0f;
            int area = 0, levelId = 0;
            string name = Application.loadedLevelName;
            LevelConfig level;
            if (name != null && GameConfig.Instance.levels.TryGetValue(name, out level))
            {
                area = level.areaId;
                levelId = level.levelId;
            }
            GetWorldState().SetCurrentLevel(area, levelId);
            // The first level after a read save resumes its restock countdown; without a countdown
            // (a new character) the level stocks the shop and starts it; later levels leave it running.
            if (playerData != null && playerData.itemBag.restockLoaded)
                worldState.ResumeRestock(playerData.itemBag);
            else if (!worldState.dropTimer.counting && playerData != null)
                playerData.itemBag.RefreshShop();
            levelContext.SetupScene();
            StartPlayClock(name);
            LocalHero player = worldState.LocalPlayer;
            if (netSession.IsOnline())
                EnterLevelOnline(player, area, levelId);
            else if (player != null)
            {
                player.playerSlot = 0;
                player.AttachToScene();
                PlayerSkillSet skills = player.skillSet;
                FlowLog.Write("skills: " + (skills.passiveSkills.Count + skills.triggeredSkills.Count + skills.timedEffects.Count) +
                              " learned, rating " + PlayerSkillSet.ComputeWeaponRating());
                // A player who has not finished the first steps is taught them in whichever level
                // they play first; the hints mark their steps and the save keeps them. One who has
                // learned to open the screens and not yet read the reward pages meets them in the
                // next field level, as its foes show on the HUD (the hub, of kind 0, has none).
                // Before the launch has read the profile the flags are nobody's.
                TutorialManager tutorial = TutorialManager.Instance;
                if (profile != null && profile.loaded)
                {
                    if (!tutorial.IsFirstGroupDone())
                    {
                        if (tutorial.CreateTutorialRoot())
                            FlowLog.Write("tutorial: first steps shown");
                    }
                    else if (levelContext.levelKind != 0 && tutorial.IsThirdGroupDone() && !tutorial.IsFourthGroupDone()
                             && TutorialGates.IsTaught(TutorialManager.TutorialType.RewardPages) && tutorial.CreateTutorialRoot())
                        FlowLog.Write("tutorial: the reward pages wait for foes");
                }
            }
            PlayLevelMusic();
        }

        // The server hears of the entry: only where the player stands until a join reply admits
        // the level entry, else the hero's record, after which the hero reports its stats.
        void EnterLevelOnline(LocalHero player, int area, int levelId)
        {
            if (!WorldState.levelEntryAdmitted)
                netClient.Send(new Message134((byte)area, (byte)levelId));
            else if (player != null)
            {
                netClient.Send(new PlayerInfoRequest((byte)area, worldState.levelId, player.maxHealth, player.maxValue,
                    player.shieldPoints, player.WeaponInfos(), playerData.itemBag.selectedSlot));
                player.ReportStats();
            }
            if (player == null)
                return;
            // A versus room sent back to the hub (a retry's way out) has no team spawns there: the
            // hub places the hero at its own entry.
            if (netSession.IsVersusMode() && Application.loadedLevelName != GameLiterals.LevelKinds.Kind0)
                player.InitForLevel();
            else
                player.AttachToScene();
        }

        // The level's own limit, or the clock's 1500 when its record gives none; a room's match
        // length, set by its join reply, stays.
        static void StartPlayClock(string levelName)
        {
            LevelConfig level;
            PlayClock clock = GameFlags.Instance.matchTimer;
            if (levelName != null && GameConfig.Instance.levels.TryGetValue(levelName, out level) && level.playLimit > 0)
                clock.SetLimit(level.playLimit);
            else if (!GameFlags.Instance.IsInRoom())
                clock.SetLimit(kDefaultPlayLimit);
            clock.Start();
        }

        const int kDefaultPlayLimit = 1500;

        // A level left during the frame (the game menu's quit clears the context before the title
        // loads) is not updated again.
        public void Update(float dt)
        {
            if (levelContext == null)
                return;
            levelContext.Update(dt);
            worldState.UpdateDropTimer();
            worldState.UpdateRewardTimer();
            worldState.AddPlayTime();
            ElementRegistry.Instance.TickAll();
        }

        public void LateUpdate(float dt)
        {
            if (levelContext != null)
                levelContext.LateUpdate(dt);
        }

        // The music and footstep key of a level's group; a name in no group plays the default.
        public void PlayLevelMusic()
        {
            if (levelMusicMap == null)
            {
                levelMusicMap = new Dictionary<string, int>(13);
                for (int group = 0; group < s_MusicGroups.Length; ++group)
                    foreach (string level in s_MusicGroups[group])
                        levelMusicMap.Add(level, group);
            }
            string name = Application.loadedLevelName;
            int found;
            if (name == null || !levelMusicMap.TryGetValue(name, out found))
                found = kDefaultMusicGroup;
            LastMusic = s_Music[found];
            LastFootstep = s_Footsteps[found];
            LocalHero player = worldState == null ? null : worldState.LocalPlayer;
            if (player != null)
                player.footstepSound = LastFootstep;
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayMusic(LastMusic);
        }

        // What the last level start chose, for the sound manager once it exists.
        public string LastMusic { get; private set; }
        public string LastFootstep { get; private set; }

        // Carrier data (1) or local area network (2).
        public static bool IsReachable()
        {
            NetworkReachability reach = Application.internetReachability;
            return (int)reach == 1 || (int)reach == 2;
        }

        public void StartNetworkThread()
        {
            if (!IsReachable() || networkThreadStarted)
                return;
            // The worker delivers its credits there; made here, on the main thread.
            AdsManager ads = AdsManager.Instance;
            var worker = new RewardCheckWorker();
            var thread = new Thread(worker.Run);
            thread.IsBackground = true;
            thread.Start();
            networkThreadStarted = true;
        }

        // A connection already there is disconnected first: replacing it alone would leave its
        // socket and threads running.
        public NetworkConnection ConnectDefaultServer()
        {
            NetworkConnection connection = Replace();
            connection.Connect(connection.defaultHost, connection.defaultPort);
            return connection;
        }

        public NetworkConnection CreateNetClient(string host, int port)
        {
            NetworkConnection connection = Replace();
            connection.Connect(host, port);
            return connection;
        }

        NetworkConnection Replace()
        {
            if (netClient != null)
            {
                Debug.Log(kLog + "disconnecting the previous connection to " + netClient.host + ":" + netClient.port);
                netClient.Disconnect();
            }
            netClient = new NetworkConnection();
            NetworkSession.Instance.StartConnection();
            return netClient;
        }

        public void CloseNetClient()
        {
            if (netClient == null)
                return;
            netClient.Disconnect();
            netClient = null;
        }

        // Back to playing alone; the play mode and the connection object stay.
        public void EndNetworkSession()
        {
            netSession.connectionMode = 0;
            netSession.joined = 0;
            netSession.matchState = 0;
            GetWorldState().ClearRemotePlayers();
            if (netClient != null)
            {
                netClient.Disconnect();
                netClient.WorkerFailed = false;
            }
            GameFlags.Instance.roomId = -1;
        }

        public void CreateTeamState()
        {
            if (netSession.playMode == kTeamMode)
                teamState = new TeamState();
        }
    }
}
