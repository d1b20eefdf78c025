using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A match panel that counts what the room's replies tell it.
    public class CountingMatchPanel : MatchQueuePanel
    {
        public int starts, joins;
        public override void StartMatch() { ++starts; }
        public override void OnSessionJoined() { ++joins; }
    }

    // What the room's replies mark on the hero and the other players of the world: who leads (10),
    // who is ready and whether all are (193); and the server's record (27) and Mithril (14).
    public static class LobbyMarksTests
    {
        sealed class Room
        {
            public LocalHero hero;
            public RemotePlayer a, b;
        }

        static void InRoom(System.Action<Room> body)
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            LocalHero saved = world.LocalPlayer;
            GameFlags flags = GameFlags.Instance;
            int savedId = flags.playerId;
            var room = new Room { hero = SkillFixture.Hero(), a = new RemotePlayer { playerId = 21 }, b = new RemotePlayer { playerId = 22 } };
            room.hero.playerId = flags.playerId = 20;
            world.LocalPlayer = room.hero;
            world.players.Add(room.a);
            world.players.Add(room.b);
            try
            {
                body(room);
            }
            finally
            {
                world.players.Remove(room.a);
                world.players.Remove(room.b);
                world.LocalPlayer = saved;
                flags.playerId = savedId;
                flags.leaderId = 0;
                flags.shareQuestChain = false;
            }
        }

        public static void TheLeaderIsMarkedAndTheOthersNot()
        {
            InRoom(room => {
                GameFlags flags = GameFlags.Instance;
                room.hero.data.record.trackedChain = 7;
                GameApp.Instance.playerData.record.trackedChain = 7;
                new LeaderReply { unitId = 21 }.Handle();
                Assert.True(!room.hero.partyLeader && room.a.partyLeader && !room.b.partyLeader, "21 leads: marked alone");
                Assert.True(flags.leaderId == 21 && !flags.shareQuestChain, "not this player");
                new LeaderReply { unitId = 20 }.Handle();
                Assert.True(room.hero.partyLeader && !room.a.partyLeader && !room.b.partyLeader, "the hero leads: the others unmarked");
                Assert.True(flags.shareQuestChain && flags.sharedChain == 7, "his tracked chain is the room's");
            });
        }

        public static void TheLastReadyUnitMakesTheRoomReady()
        {
            InRoom(room => {
                WorldState world = GameApp.Instance.GetWorldState();
                var go = new GameObject("MatchPanel");
                go.SetActive(false);
                CountingMatchPanel panel = go.AddComponent<CountingMatchPanel>();
                MatchQueuePanel.Instance = panel;
                try
                {
                    new ReadyReply { unitId = 21 }.Handle();
                    new ReadyReply { unitId = 99 }.Handle();
                    new ReadyReply { unitId = 20 }.Handle();
                    Assert.True(room.a.readyFlag && room.hero.readyFlag && !room.b.readyFlag, "the units marked, an unknown id none");
                    Assert.True(!ReadyReply.AllReady(world) && panel.starts == 0, "one still not ready: no start");
                    new ReadyReply { unitId = 22 }.Handle();
                    Assert.True(ReadyReply.AllReady(world), "the last ready: all are");
                    Assert.Equal(1, panel.starts, "the last ready starts the match once");
                }
                finally
                {
                    MatchQueuePanel.Instance = null;
                    Object.DestroyImmediate(go);
                }
            });
        }

        // An accepted account (2) always answers with the player record; in the lobby's state it
        // sends the quest list too, and in the party match's it tells the match panel; either
        // clears the session's joined mark, which the play's own states keep.
        public static void AnAcceptedAccountAnswersWithTheRecordAndTellsTheLobbyOrTheMatch()
        {
            GameApp app = GameApp.Instance;
            SceneChangeRequest previousFlow = app.MainController;
            int previousId = GameFlags.Instance.playerId;
            int previousMode = app.netSession.connectionMode;
            var made = new System.Collections.Generic.List<GameObject>();
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                var flowObject = new GameObject("Flow");
                made.Add(flowObject);
                WorldSceneController flow = flowObject.AddComponent<WorldSceneController>();
                app.MainController = flow;
                var panelObject = new GameObject("MatchPanel");
                panelObject.SetActive(false);
                made.Add(panelObject);
                CountingMatchPanel panel = panelObject.AddComponent<CountingMatchPanel>();
                MatchQueuePanel.Instance = panel;
                var cases = new[] {
                    new { scene = WorldSceneController.MainScreen, sent = "15", joins = 0, joined = 5 },
                    new { scene = CoopLobbyScreen.FlowState, sent = "15 24", joins = 0, joined = 0 },
                    new { scene = MatchQueuePanel.PartyState, sent = "15", joins = 1, joined = 0 },
                };
                foreach (var c in cases)
                {
                    flow.currentState = c.scene;
                    connection.sent.Clear();
                    panel.joins = 0;
                    app.netSession.joined = 5;
                    new AccountReply { ok = true, ownId = 31 }.Handle();
                    var opcodes = new System.Collections.Generic.List<string>();
                    foreach (NetMessage m in connection.sent)
                        opcodes.Add(m.opcode.ToString());
                    string what = "in state " + c.scene;
                    Assert.Equal(c.sent, string.Join(" ", opcodes.ToArray()), what + ": what is sent");
                    Assert.Equal(c.joins, panel.joins, what + ": the match panel told");
                    Assert.Equal(c.joined, app.netSession.joined, what + ": the joined mark");
                    Assert.True(GameFlags.Instance.playerId == 31 && app.netSession.connectionMode == 1, what + ": online under the id");
                }
            }
            finally
            {
                RecordingConnection.Uninstall();
                MatchQueuePanel.Instance = null;
                foreach (GameObject go in made)
                    Object.DestroyImmediate(go);
                app.MainController = previousFlow;
                GameFlags.Instance.playerId = previousId;
                app.netSession.connectionMode = previousMode;
            }
        }

        public static void TheServersRecordAndMithrilReachThePlayer()
        {
            GameApp app = GameApp.Instance;
            int balance = app.profile.GetValue();
            int account = app.playerData.record.serverId;
            try
            {
                app.profile.SetValue(10);
                new CurrencyReply { amount = 15 }.Handle();
                Assert.Equal(25, app.profile.GetValue(), "the Mithril credited");
                new CurrencyReply { amount = -40 }.Handle();
                Assert.Equal(0, app.profile.GetValue(), "never below 0");
                var reply = new RecordReply();
                // Account 300, no name, class 3, five zero values.
                var bytes = new byte[27];
                bytes[2] = 1;
                bytes[3] = 0x2C;
                bytes[6] = 3;
                reply.Deserialize(bytes);
                reply.Handle();
                Assert.Equal(300, app.playerData.record.serverId, "the record's account");
                Assert.True(app.playerData.netRecords.Length == 1 && app.playerData.netRecords[0] == reply.entry, "the first record slot");
            }
            finally
            {
                app.profile.SetValue(balance);
                app.playerData.record.serverId = account;
            }
        }
    }
}
