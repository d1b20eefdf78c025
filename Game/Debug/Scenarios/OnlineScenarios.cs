using System;
using System.Collections;
using System.Diagnostics;
using TarneEngine;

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
            var step = new GameObject("OnlineCore").AddComponent<OnlineDemoStep>();
            step.stayOnline = true;
            step.Begin();
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => app.netSession.connectionMode == 1, 10, "connection mode 1");
            driver.Check(app.netClient.port != LoginPort(), "handed over to the game port");
            yield return driver.WaitFor(() => NetworkSession.Instance.IsSynced(), 10, "the synchronised session time");
            yield return driver.WaitFor(() => step.Current == OnlineDemoStep.Phase.Reported, 10, "the room list");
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
}
