using System;
using System.Collections;
using System.Diagnostics;
using TarneEngine;
using TarneGame.Bot;

namespace TarneGame
{
    // The game's login step through the player, against the loopback server: online, the session
    // time synchronised, one page of rooms with the two the scenario's peers made, then frames the
    // game cannot read from the server: the unknown one is counted and the session lives on.
    [Scenario("OnlineCore")]
    public sealed class OnlineCoreScenario : Scenario
    {
        static void Control(ScenarioDriver driver, string line)
        {
            string answer = ServerControl.Send(line);
            driver.Check(answer.StartsWith("ok"), "\"" + line + "\": " + answer);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            string tag = "OC" + Process.GetCurrentProcess().Id;
            Control(driver, "peer-create " + tag + "a 0");
            Control(driver, "peer-create " + tag + "b 1 1234");
            NetTrace.Install();
            NetTrace.Clear();
            GameApp.Instance.deviceId = tag;
            var step = new GameObject("OnlineCore").AddComponent<OnlineLogIn>();
            step.stayOnline = true;
            step.Begin();
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => app.netSession.connectionMode == 1, 10, "connection mode 1");
            driver.Check(app.netClient.port != LoginPort(), "handed over to the game port");
            yield return driver.WaitFor(() => NetworkSession.Instance.IsSynced(), 10, "the synchronised session time");
            yield return driver.WaitFor(() => step.Current == OnlineLogIn.Phase.Reported, 10, "the room list");
            RoomListReply list = NetTrace.Last<RoomListReply>();
            driver.Check(list != null && list == step.Rooms, "the trace saw the 7");
            RoomInfo open = list.rooms.Find(r => r.name == tag + "a's room"), locked = list.rooms.Find(r => r.name == tag + "b's room");
            driver.Check(open != null && locked != null, "both peer rooms listed among " + list.rooms.Count);
            driver.Check(open.roomByteB == 0 && open.mode == 0 && open.modeValue == -1, "the open room as created");
            driver.Check(locked.roomByteB == 1 && locked.mode == 1 && locked.modeValue == 1234, "the locked room as created");
            driver.Check(open.slotCount == open.slots.Length && open.playerCount == 1, "one player in four slots");

            int beats = NetTrace.Count(100);
            string user = step.User;
            Control(driver, "send " + user + " 250 0102030405");
            Control(driver, "send " + user + " 100 00000007D0000000000000000A");
            var watch = Stopwatch.StartNew();
            yield return driver.WaitFor(() => app.netClient.UnknownFrames == 1 && NetTrace.Count(100) > beats, 10, "the two frames");
            driver.Check(watch.Elapsed.TotalSeconds < 30, "in time");
            driver.Check(app.netClient.IsOpen && !app.netClient.WorkerEnded && !app.netClient.WorkerFailed, "the session alive");
            driver.Check(app.netClient.BadFrames == 0, "no frame dropped");
            step.GoOffline();
            NetTrace.Remove();
        }

        static int LoginPort()
        {
            string host;
            int port;
            NetSettings.TryParseEndpoint(NetSettings.Login, out host, out port);
            return port;
        }
    }

    // A room's game through the player's level start: in Area1, logged in, the room made as the
    // create panel makes it and started; the server's game start loads the room's level, whose
    // start tells the server of the entry (its roster comes back) and attaches the hero at the
    // spawn root, online and in the game.
    [Scenario("OnlineLevelStart")]
    public sealed class OnlineLevelStartScenario : Scenario
    {
        static bool LevelStarted()
        {
            var level = (LevelDriver)TarneEngine.Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch
                                        && GameConfig.Instance.levels.Count > 0, 10, "the Launch level and the level table");
            Application.LoadLevel("Area1");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && LevelStarted(), 10, "Area1 offline");
            LevelContext offline = app.levelContext;
            WorldState world = app.GetWorldState();
            driver.Check(!world.enteredByNetwork && world.LevelId == 33, "Area1 entered offline: " + world.LevelId);

            app.deviceId = "OL" + Process.GetCurrentProcess().Id;
            yield return ScenarioOnline.LogIn(driver, "OnlineLevelStart");
            yield return ScenarioOnline.MakeRoom(driver, "Tarne Room");
            RoomCreatedReply made = NetTrace.Last<RoomCreatedReply>();
            driver.Check(made.code != -1 && GameFlags.Instance.roomName == "Tarne Room", "\"Tarne Room\" made: " + made.code);
            int unknownBefore = app.netClient.UnknownFrames;
            app.netClient.Send(new Message9());
            yield return driver.WaitFor(() => NetTrace.Count(9) == 1, 10, "the room's game start");
            yield return driver.WaitFor(() => app.levelContext != offline && Application.loadedLevelName == "Area1" && LevelStarted(), 10,
                                        "the room's level, Area1, loaded again");
            driver.Check(app.netSession.IsOnline() && app.netSession.joined == 1 && app.netSession.IsCoopMode(), "online, in a co-op game");
            driver.Check(world.enteredByNetwork && world.LevelId == 33, "entered by the network");
            yield return driver.WaitFor(() => app.netClient.UnknownFrames + NetTrace.Count(101) > unknownBefore, 10,
                                        "the server's roster for the level entry");
            LocalHero hero = world.LocalPlayer;
            Vector3 start = GameObject.Find("HeroSpawns/Start1").transform.position;
            driver.Check(hero != null && (hero.Position - start).magnitude < 0.1f && hero.state == Player.IdleState,
                         "the hero attached at the spawn root: " + (hero == null ? "none" : hero.Position.ToString()));
            NetTrace.Remove();
            app.EndNetworkSession();
        }
    }

    // The scenarios' way online: their login step kept online, then a room of their own in
    // the level the hero stands in.
    static class ScenarioOnline
    {
        public static IEnumerator LogIn(ScenarioDriver driver, string name)
        {
            NetTrace.Install();
            NetTrace.Clear();
            var step = new GameObject(name).AddComponent<OnlineLogIn>();
            step.stayOnline = true;
            step.Begin();
            yield return driver.WaitFor(() => step.Current == OnlineLogIn.Phase.Reported, 15, "logged in and synced");
        }

        public static IEnumerator MakeRoom(ScenarioDriver driver, string room)
        {
            GameApp app = GameApp.Instance;
            CharacterRecord record = app.playerData.record;
            app.netClient.Send(new CreateRoomMessage(room, 42, 4, true, 0, record.byteB, record.level,
                NetworkSession.Instance.LastPing, 0, 999, record.trackedChain, "", record.byteB, app.GetWorldState().LevelId));
            yield return driver.WaitFor(() => NetTrace.Count(4) == 1, 10, "the room made");
        }
    }
}
