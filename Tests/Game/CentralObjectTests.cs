using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The central object in the test host: its creation, a level start, the session and connections.
    public static class CentralObjectTests
    {
        public static void OneInstanceAndOneFrameRateCall()
        {
            GameApp app = GameApp.Instance;
            Assert.Equal(60, Application.targetFrameRate, "the first call fixes 60");
            Application.targetFrameRate = 30;
            for (int i = 0; i < 5; ++i)
                Assert.True(GameApp.Instance == app, "the same object");
            Assert.Equal(30, Application.targetFrameRate, "later calls leave the frame rate alone");
            Assert.Equal("True 50 1 True", app.foregroundReturnPending + " " + app.rewardReportLimit + " " + app.lastOrientation + " "
                + app.pushRegistrationPending, "the start flags");
            Assert.True(app.playerData != null && app.profile != null && app.netSession != null, "data, profile and session made");
            Assert.Equal("0 0 0 0", app.netSession.connectionMode + " " + app.netSession.playMode + " " + app.netSession.joined + " "
                + app.netSession.matchState, "a session of (0, 0)");
            Assert.True(app.GetWorldState() == app.GetWorldState() && app.BundleRegistry == app.BundleRegistry, "made on first use, once");
            var detached = new GameApp();
            Assert.True(detached != GameApp.Instance && detached.lastOrientation == 0, "a detached object is not the singleton");
            Assert.True((GameApp.lastDailyCheck - System.DateTime.Now).TotalHours < -23.9, "the daily check is due at once");
            Application.targetFrameRate = 60;
        }

        public static void AnUnnamedLevelStartsAtAreaZero()
        {
            GameApp app = GameApp.Instance;
            app.playerData.currentArea = 3;
            var hero = new LocalHero();
            app.GetWorldState().LocalPlayer = null;
            GameFlags.Instance.matchTimer.elapsed = 12f;
            app.CreateDropGenerator();
            app.StartLevel();
            Assert.True(app.levelContext != null && app.dropGenerator != null, "a level context and a drop generator");
            Assert.Equal("0 0", app.playerData.currentArea + " " + app.worldState.LevelId, "area 0, level 0");
            Assert.Exactly(0f, GameFlags.Instance.matchTimer.elapsed, "the match clock at 0");
            Assert.Equal("music_default steps_default", app.LastMusic + " " + app.LastFootstep, "the default music and key");
            LevelContext first = app.levelContext;
            app.worldState.LocalPlayer = hero;
            hero.footstepSound = "x";
            app.PlayLevelMusic();
            Assert.Equal("steps_default", hero.footstepSound, "the key given to the local player");
            app.ClearLevelContext();
            Assert.True(app.levelContext == null && first != null, "cleared");
            app.worldState.LocalPlayer = null;
        }

        // Online, the server hears where the player stands until a join admits the entry, then the
        // hero's record and its six stats; a versus match puts the hero at its team spawn, co-op at
        // the spawn root.
        public static void AnOnlineLevelStartAnnouncesTheHeroToTheServer()
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            GameConfig config = GameConfig.Instance;
            string name = Application.loadedLevelName ?? "";
            LevelConfig saved;
            bool hadLevel = config.levels.TryGetValue(name, out saved);
            config.levels[name] = new LevelConfig { levelId = 7, areaId = 2, sceneName = name };
            var made = new List<GameObject>();
            var cases = new[] {
                new { admitted = false, playMode = 0, sent = "143 CurrentIndex=3 weapons=0:0,0:0,0:0,12:4|134 valueA=2 valueB=7", at = new Vector3(1, 0, 0) },
                new { admitted = true, playMode = 1, sent = "143 CurrentIndex=3 weapons=0:0,0:0,0:0,12:4|101 LevelCode=2 SceneId=7 MaxHealth=100 MaxEnergy=40 Emblem=9 RecordByte=3 "
                    + "weapons=0:0,0:0,0:0,12:4|194 x6", at = new Vector3(1, 0, 0) },
                new { admitted = true, playMode = 3, sent = "143 CurrentIndex=3 weapons=0:0,0:0,0:0,12:4|101 LevelCode=2 SceneId=7 MaxHealth=100 MaxEnergy=40 Emblem=9 RecordByte=3 "
                    + "weapons=0:0,0:0,0:0,12:4|194 x6", at = new Vector3(5, 0, 0) },
            };
            int savedMode = app.netSession.playMode;
            ItemBag bag = app.playerData.itemBag;
            byte savedSlot = bag.selectedSlot;
            var savedPlaces = (SlotEntry[])bag.places.Clone();
            var savedOccupied = (bool[])bag.occupied.Clone();
            try
            {
                var root = new GameObject("Root") { tag = TagNames.spawnRoot };
                var child = new GameObject("A");
                child.transform.position = new Vector3(1, 0, 0);
                child.transform.parent = root.transform;
                var team = new GameObject("T") { tag = TagNames.teamSpawn };
                team.transform.position = new Vector3(5, 0, 0);
                made.AddRange(new[] { root, child, team });
                foreach (var c in cases)
                {
                    RecordingConnection connection = RecordingConnection.Install(true);
                    try
                    {
                        var hero = new LocalHero { maxHealth = 100, maxValue = 40, shieldPoints = 9, controller = new PlayerInputController() };
                        hero.actionGuard = new PlayerReviveWindow(hero);
                        hero.state = Player.IdleState;
                        var body = new GameObject("Body");
                        made.Add(body);
                        hero.Bind(body);
                        hero.worldState = world;
                        // The level's set-up builds the hero's loadout from the bag: a grade-4 type-12
                        // weapon in the last slot, selected.
                        hero.data = app.playerData;
                        bag.places[3] = new SlotEntry(1, new ItemData { kind = 1, subKind = 12, modelName = "ZB04" });
                        bag.occupied[3] = true;
                        world.LocalPlayer = hero;
                        bag.selectedSlot = 3;
                        WorldState.levelEntryAdmitted = c.admitted;
                        app.netSession.playMode = c.playMode;
                        app.StartLevel();
                        var lines = new List<string>();
                        int stats = 0;
                        foreach (NetMessage message in connection.sent)
                        {
                            var info = message as PlayerInfoRequest;
                            var loadout = message as WeaponsRequest;
                            if (message.opcode == 194)
                                ++stats;
                            else if (loadout != null)
                                lines.Add("143 CurrentIndex=" + loadout.CurrentIndex + " weapons="
                                    + string.Join(",", System.Array.ConvertAll(loadout.Weapons, w => w.WeaponId + ":" + w.Level)));
                            else if (info == null)
                                lines.Add(RecordingConnection.Describe(message));
                            else
                                lines.Add("101 LevelCode=" + info.LevelCode + " SceneId=" + info.SceneId + " MaxHealth=" + info.MaxHealth
                                    + " MaxEnergy=" + info.MaxEnergy + " Emblem=" + info.Emblem + " RecordByte=" + info.RecordByte + " weapons="
                                    + string.Join(",", System.Array.ConvertAll(info.Weapons, w => w.WeaponId + ":" + w.Level)));
                        }
                        if (stats > 0)
                            lines.Add("194 x" + stats);
                        Assert.Equal(c.sent, string.Join("|", lines.ToArray()), "sent, admitted " + c.admitted);
                        Assert.Equal(c.at, hero.Position, "placed, play mode " + c.playMode);
                        Assert.Equal("2 7", app.playerData.currentArea + " " + world.LevelId, "the level recorded");
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                    }
                }
            }
            finally
            {
                foreach (GameObject go in made)
                    Object.DestroyImmediate(go);
                world.LocalPlayer = null;
                WorldState.levelEntryAdmitted = false;
                app.netSession.playMode = savedMode;
                bag.selectedSlot = savedSlot;
                System.Array.Copy(savedPlaces, bag.places, savedPlaces.Length);
                System.Array.Copy(savedOccupied, bag.occupied, savedOccupied.Length);
                if (hadLevel)
                    config.levels[name] = saved;
                else
                    config.levels.Remove(name);
            }
        }

        public static void EndingTheSessionKeepsModeAndConnection()
        {
            GameApp app = GameApp.Instance;
            NetSessionState session = app.netSession;
            NetworkConnection connection = app.ConnectDefaultServer();
            Assert.True(connection == app.netClient, "stored");
            Assert.Equal("127.0.0.1 10295", connection.host + " " + connection.port, "its own default host and port");
            session.connectionMode = 1;
            session.playMode = 3;
            session.joined = 1;
            session.matchState = 2;
            connection.WorkerFailed = true;
            GameFlags.Instance.roomId = 4;
            app.EndNetworkSession();
            Assert.Equal("0 3 0 0", session.connectionMode + " " + session.playMode + " " + session.joined + " " + session.matchState,
                "the play mode kept");
            Assert.True(app.netClient == connection && !connection.IsOpen && !connection.WorkerFailed, "the connection kept, disconnected");
            Assert.Equal((short)-1, GameFlags.Instance.roomId, "no room");

            app.CreateTeamState();
            Assert.True(app.teamState == null, "outside mode 4 no team state");
            session.playMode = 4;
            app.CreateTeamState();
            TeamState team = app.teamState;
            Assert.True(team != null, "mode 4 makes it");
            session.playMode = 0;
            app.CreateTeamState();
            Assert.True(app.teamState == team, "and another mode leaves it");
            app.CloseNetClient();
            Assert.True(app.netClient == null, "closed and dropped");
            app.CloseNetClient();
        }

        public static void ASecondConnectionDisconnectsTheFirst()
        {
            var listener = new TcpListener(IPAddress.Loopback, 0);
            listener.Start();
            try
            {
                GameApp app = GameApp.Instance;
                NetworkConnection first = app.CreateNetClient("127.0.0.1", ((IPEndPoint)listener.LocalEndpoint).Port);
                TcpClient peer = listener.AcceptTcpClient();
                for (int i = 0; i < 100 && !first.IsOpen; ++i)
                    System.Threading.Thread.Sleep(10);
                Assert.True(first.IsOpen, "the first is open");
                NetworkConnection second = app.ConnectDefaultServer();
                Assert.True(app.netClient == second && second != first, "the second stored");
                Assert.True(!first.IsOpen, "the first disconnected");
                peer.ReceiveTimeout = 2000;
                Assert.Equal(0, peer.GetStream().Read(new byte[1], 0, 1), "its peer sees the end of the stream");
                peer.Close();
            }
            finally
            {
                GameApp.Instance.CloseNetClient();
                listener.Stop();
            }
        }

        public static void ReachabilityAndTheWorker()
        {
            GameApp app = GameApp.Instance;
            app.networkThreadStarted = false;
            bool reachable = GameApp.IsReachable();
            int reach = (int)Application.internetReachability;
            Assert.Equal(reach == 1 || reach == 2, reachable, "carrier or local network");
            if (!reachable)
            {
                app.StartNetworkThread();
                Assert.True(!app.networkThreadStarted, "no worker without a network");
            }
        }
    }
}
