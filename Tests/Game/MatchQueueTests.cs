using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The matchmaking panels' queue on game time: retries after the server's wait, the attempt
    // count and its reset, the party panel's rules, and the return state.
    public static class MatchQueueTests
    {
        sealed class Stage : System.IDisposable
        {
            public readonly NetworkConnection connection = new NetworkConnection();
            readonly NetworkConnection mBefore;
            readonly List<GameObject> mMade = new List<GameObject>();

            public Stage()
            {
                HostClock.WarmUp();
                ScreenState.Reset();
                mBefore = GameApp.Instance.netClient;
                GameApp.Instance.netClient = connection;
            }

            public T Panel<T>() where T : MatchQueuePanel
            {
                var go = new GameObject(typeof(T).Name);
                mMade.Add(go);
                go.SetActive(false);
                T panel = go.AddComponent<T>();
                return panel;
            }

            public void Frames(float seconds)
            {
                for (float t = 0f; t < seconds - 1e-4f; t += 0.1f)
                    EngineHost.RunFrame(0.1f);
            }

            public List<NetMessage> Sent()
            {
                var sent = new List<NetMessage>();
                NetMessage message;
                while ((message = connection.SendQueue.Dequeue()) != null)
                    sent.Add(message);
                return sent;
            }

            // The queue requests' attempt counts since the last call.
            public string Attempts()
            {
                var counts = new List<string>();
                NetMessage message;
                while ((message = connection.SendQueue.Dequeue()) != null)
                    if (message is Message30)
                        counts.Add(((Message30)message).valueB.ToString());
                return string.Join(" ", counts.ToArray());
            }

            public void Dispose()
            {
                ScreenWait.Hide();
                foreach (GameObject go in mMade)
                    Object.DestroyImmediate(go);
                GameApp.Instance.netClient = mBefore;
                MatchQueuePanel.Instance = null;
                ScreenState.Reset();
            }
        }

        static ModeMatchPanel Queued(Stage stage)
        {
            ModeMatchPanel panel = stage.Panel<ModeMatchPanel>();
            panel.startButton = new GameObject("Start");
            panel.gameObject.SetActive(true);
            // The panel logs in on its own: that connection is not the stage's.
            GameApp app = GameApp.Instance;
            if (app.netClient != stage.connection)
            {
                app.netClient.Disconnect();
                app.netClient = stage.connection;
            }
            ScreenWait.Hide();
            stage.Frames(0.1f);
            stage.connection.SendQueue.Clear();
            panel.StartQueue();
            Assert.Equal("0", stage.Attempts(), "the first request counts no wait");
            return panel;
        }

        public static void AWaitAnswerRetriesAfterItsSecondsAndCountsTheAttempts()
        {
            using (var stage = new Stage())
            {
                ModeMatchPanel panel = Queued(stage);
                Assert.True(MatchQueuePanel.IsOpen(), "the open panel");
                panel.OnQueued(4);
                stage.Frames(3.9f);
                Assert.Equal("", stage.Attempts(), "nothing within 4 s");
                stage.Frames(0.3f);
                Assert.Equal("1", stage.Attempts(), "after 4 s the request with attempt 1");
                stage.Frames(6f);
                Assert.Equal("", stage.Attempts(), "then nothing until the next wait");
                panel.OnQueued(1);
                stage.Frames(1.2f);
                panel.OnQueued(1);
                stage.Frames(1.2f);
                Assert.Equal("2 3", stage.Attempts(), "two more waits: 2 and 3");
                panel.OnQueueRefused();
                Assert.Equal((byte)0, panel.attempts, "a refusal resets the count");
                panel.OnQueued(0);
                stage.Frames(0.5f);
                Assert.Equal("", stage.Attempts(), "a wait of 0 s still waits a second");
                stage.Frames(0.7f);
                Assert.Equal("1", stage.Attempts(), "then retries once");
            }
        }

        public static void ThePartyPanelWaitsForItsPartyAndIgnoresTabsWhilePending()
        {
            using (var stage = new Stage())
            {
                PartyMatchPanel panel = stage.Panel<PartyMatchPanel>();
                panel.startButton = new GameObject("Start");
                panel.startButton.AddComponent(typeof(BoxCollider));
                panel.startButtonControl = panel.startButton.AddComponent<UiButton>();
                panel.startButtonControl.isEnabled = false;
                panel.tabButtonA = new GameObject("TabA");
                panel.viewA = new GameObject("ViewA");
                panel.viewB = new GameObject("ViewB");
                panel.gameObject.SetActive(true);
                stage.Frames(0.1f);
                Assert.True(!panel.startButtonControl.isEnabled, "no party: the start stays off");
                stage.connection.SendQueue.Clear();
                // 193 is an in-game message: the party is in a game.
                GameApp.Instance.netSession.joined = 1;
                panel.OnButtonClick(panel.startButton);
                GameApp.Instance.netSession.joined = 0;
                Assert.True(stage.Sent().Exists(m => m is Message193), "start sends 193");
                panel.OnButtonClick(panel.tabButtonA);
                Assert.True(!panel.viewA.activeSelf, "the tab does nothing while the start is pending");
                panel.OnQueueOpened();
                Assert.True(!panel.startButton.activeSelf, "the queue opened hides the start");
                List<Player> party = GameApp.Instance.GetWorldState().players;
                party.Add(new Player());
                try
                {
                    panel.OnQueued(1);
                    stage.Frames(2f);
                    Assert.Equal("", stage.Attempts(), "no retry while the party has someone");
                    Assert.True(panel.startButtonControl.isEnabled, "the party here turns the start on");
                }
                finally
                {
                    party.Clear();
                }
                stage.Frames(0.2f);
                Assert.Equal("1", stage.Attempts(), "alone again, the retry goes");
                Object.DestroyImmediate(panel.startButton);
                Object.DestroyImmediate(panel.tabButtonA);
                Object.DestroyImmediate(panel.viewA);
                Object.DestroyImmediate(panel.viewB);
            }
        }

        // An invitation's question holds the hero busy: the party panel takes no tap meanwhile,
        // and the wait box's button lets the flag go.
        public static void ThePartyPanelIgnoresTapsWhileTheHeroIsBusyAndItsBoxFreesHer()
        {
            using (var stage = new Stage())
            {
                WorldState world = GameApp.Instance.GetWorldState();
                LocalHero before = world.LocalPlayer;
                LocalHero hero = SkillFixture.Hero();
                world.LocalPlayer = hero;
                PartyMatchPanel panel = stage.Panel<PartyMatchPanel>();
                panel.startButton = new GameObject("Start");
                panel.tabButtonA = new GameObject("TabA");
                panel.viewA = new GameObject("ViewA");
                try
                {
                    panel.gameObject.SetActive(true);
                    stage.Frames(0.1f);
                    hero.controller.InviteBusy = true;
                    panel.OnButtonClick(panel.tabButtonA);
                    Assert.True(!panel.viewA.activeSelf, "a tab does nothing while she is busy");
                    panel.OnButtonClick(panel.startButton);
                    Assert.True(!panel.requestPending, "nor does the start");
                    var box = new GameObject("Box").AddComponent<MessageBoxPanel>();
                    box.MessageId = MessageId.MatchWait;
                    panel.OnMessageBoxButton(box, 0);
                    Object.DestroyImmediate(box.gameObject);
                    Assert.True(!hero.controller.InviteBusy, "box 52 frees her");
                    panel.OnButtonClick(panel.tabButtonA);
                    Assert.True(panel.viewA.activeSelf, "then the tab shows its view");
                }
                finally
                {
                    world.LocalPlayer = before;
                    Object.DestroyImmediate(panel.startButton);
                    Object.DestroyImmediate(panel.tabButtonA);
                    Object.DestroyImmediate(panel.viewA);
                }
            }
        }

        static PartyMatchPanel OpenParty(Stage stage)
        {
            PartyMatchPanel panel = stage.Panel<PartyMatchPanel>();
            panel.startButton = new GameObject("Start");
            panel.gameObject.SetActive(true);
            stage.Frames(0.1f);
            return panel;
        }

        public static void TheServersRepliesReachTheOpenPanel()
        {
            using (var stage = new Stage())
            {
                PartyMatchPanel panel = OpenParty(stage);
                try
                {
                    new Reply30 { flag = false, value = 3 }.Handle();
                    Assert.True(panel.waiting && panel.retrySeconds == 3f && panel.attempts == 1, "a wait of 3 s");
                    new Reply30 { flag = true }.Handle();
                    Assert.Equal((byte)0, panel.attempts, "a refusal");
                    new ReadyReply { unitId = GameFlags.Instance.playerId + 1 }.Handle();
                    Assert.True(!panel.queueOpened, "another unit's 193 opens nothing");
                    new ReadyReply { unitId = GameFlags.Instance.playerId }.Handle();
                    Assert.True(panel.queueOpened && !panel.startButton.activeSelf, "the own 193 opens the queue");
                }
                finally
                {
                    Object.DestroyImmediate(panel.startButton);
                    if (MessageBox.Instance != null)
                        MessageBox.Instance.Hide();
                }
            }
        }

        // The ranking opened over a match panel goes when the panel does (a close of all the
        // screens takes the panel down): left over the play, it held the HUD's controls under it.
        public static void TheRankingGoesWithItsMatchPanel()
        {
            using (var stage = new Stage())
            {
                PartyMatchPanel panel = OpenParty(stage);
                GameObject ranking = null;
                try
                {
                    RankingPanel open = LobbyScreenBuilder.OpenRanking();
                    ranking = open.owner;
                    stage.Frames(0.1f);
                    Assert.True(RankingPanel.Current == open && LobbyScreenBuilder.OpenRanking() == open, "one ranking, over the panel");
                    Object.Destroy(panel.gameObject);
                    stage.Frames(0.2f);
                    Assert.True(RankingPanel.Current == null && ranking == null && MatchQueuePanel.Instance == null,
                                "the panel gone, its ranking with it");

                    // Its own Close still takes it down alone.
                    open = LobbyScreenBuilder.OpenRanking();
                    ranking = open.owner;
                    open.Close();
                    stage.Frames(0.1f);
                    Assert.True(RankingPanel.Current == null && ranking == null, "closed by its Close");
                }
                finally
                {
                    Object.DestroyImmediate(panel.startButton);
                    if (ranking != null)
                        Object.DestroyImmediate(ranking);
                    if (MessageBox.Instance != null)
                        MessageBox.Instance.Hide();
                }
            }
        }

        public static void TheReturnStateFollowsTheConnection()
        {
            var flow = new GameObject("Flow").AddComponent<RecordingController>();
            GameApp app = GameApp.Instance;
            SceneChangeRequest before = app.MainController;
            int mode = app.netSession.connectionMode;
            app.MainController = flow;
            try
            {
                foreach (var c in new[] { new { Mode = 0, State = 37 }, new { Mode = 1, State = 38 } })
                {
                    app.netSession.connectionMode = c.Mode;
                    MatchQueuePanel.RequestReturnState();
                    Assert.True(flow.pending && flow.nextState == c.State && flow.keepPrevious && !flow.skipEnter,
                                "connection mode " + c.Mode + " returns to " + c.State);
                }
            }
            finally
            {
                app.MainController = before;
                app.netSession.connectionMode = mode;
                Object.DestroyImmediate(flow.gameObject);
            }
        }
    }
}
