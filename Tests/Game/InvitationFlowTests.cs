using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Invitations from the server through their handlers, for the local player 3 on the world's
    // main screen with a message box: the question, the answers, the immediate answers, the
    // declines and the member lists.
    public static class InvitationFlowTests
    {
        const int LocalId = 3;
        const int OtherId = 8;

        sealed class Stage
        {
            public LocalHero hero;
            public MessageBox box;
            public RecordingConnection connection;
            public WorldSceneController flow;
            public List<string> Sent { get { return connection.Lines; } }
        }

        static void Run(Action<Stage> body)
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            LocalHero previousHero = world.LocalPlayer;
            SceneChangeRequest previousFlow = app.MainController;
            MessageBox previousBox = MessageBox.Instance;
            int previousId = GameFlags.Instance.playerId;
            byte previousLevel = world.LevelId;
            var made = new List<GameObject>();
            var stage = new Stage();
            try
            {
                stage.hero = SkillFixture.Hero();
                stage.hero.playerId = LocalId;
                world.LocalPlayer = stage.hero;
                world.LevelId = 5;
                GameFlags.Instance.playerId = LocalId;
                stage.box = MessageBoxRig.Make(null, 7);
                MessageBox.Instance = stage.box;
                made.Add(stage.box.gameObject);
                var flowObject = new GameObject("Flow");
                made.Add(flowObject);
                stage.flow = flowObject.AddComponent<WorldSceneController>();
                stage.flow.currentState = WorldSceneController.MainScreen;
                app.MainController = stage.flow;
                stage.connection = RecordingConnection.Install(true);
                body(stage);
            }
            finally
            {
                RecordingConnection.Uninstall();
                app.MainController = previousFlow;
                MessageBox.Instance = previousBox;
                world.LocalPlayer = previousHero;
                world.LevelId = previousLevel;
                GameFlags.Instance.playerId = previousId;
                foreach (GameObject go in made)
                    if (go != null)
                        TarneEngine.Object.DestroyImmediate(go);
            }
        }

        static byte[] Bytes(string hex)
        {
            hex = hex.Replace(" ", "");
            var bytes = new byte[hex.Length / 2];
            for (int i = 0; i < bytes.Length; ++i)
                bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
            return bytes;
        }

        static InvitationResponse Read(string hex)
        {
            var message = (InvitationResponse)NetReply.Create(162);
            message.Deserialize(Bytes(hex));
            return message;
        }

        static void Deliver(string hex)
        {
            Read(hex).Handle();
        }

        const string ReturnFromOther = "00 03 00000008";
        const string Yes = "163 value=3 byteValue=1";
        const string No = "163 value=3 byteValue=0";

        static string Report(int state)
        {
            return "190 value=3 byteValue=" + state;
        }

        public static void AQuestionIsAnsweredByItsButtons()
        {
            Run(s =>
            {
                Deliver(ReturnFromOther);
                Assert.True(s.hero.controller.InviteBusy, "busy from the arrival");
                Assert.True(s.box.GetMessageId() == InvitationHandler.QuestionBox && s.box.IsShowing() == 6, "box 4 with buttons 6");
                Assert.Equal(0, s.Sent.Count, "nothing sent before the answer");
                InvitationResponse.HandlerFor(3).OnMessageBoxButton(s.box.Current, 0);
                Assert.Equal(Yes, string.Join(" | ", s.Sent), "accepted");
                Assert.Equal((byte)InvitationHandler.WaitingButtons, s.box.IsShowing(), "the waiting box");

                s.connection.sent.Clear();
                s.box.Hide();
                Deliver(ReturnFromOther);
                InvitationResponse.HandlerFor(3).OnMessageBoxButton(s.box.Current, 1);
                Assert.Equal(No + " | " + Report(3), string.Join(" | ", s.Sent), "declined, then state 3");
                s.box.Show(null, "other", 2, MessageId.Message1);
                InvitationResponse.HandlerFor(3).OnMessageBoxButton(s.box.Current, 0);
                Assert.Equal(2, s.Sent.Count, "another box's buttons are not the question's");
            });
        }

        public static void TheInviterAnswersYesAtOnce()
        {
            foreach (string payload in new[] { "00 00 00000003 01", "00 01 00000003 01 02 0003", "00 03 00000003" })
                Run(s =>
                {
                    Deliver(payload);
                    Assert.Equal(Yes, string.Join(" | ", s.Sent), "yes at once for " + payload);
                    Assert.True(s.box.GetMessageId() != InvitationHandler.QuestionBox, "no question for " + payload);
                });
        }

        public static void ALevelInvitationToTheCurrentLevelIsAnsweredAtOnce()
        {
            Run(s =>
            {
                Deliver("00 02 00000008 01 05 0007");
                Assert.Equal(Yes, string.Join(" | ", s.Sent), "already there: yes");
                Assert.Equal(7, GameApp.Instance.GetWorldState().InvitePosition, "the position kept");
                Assert.Equal((byte)InvitationHandler.WaitingButtons, s.box.IsShowing(), "the waiting box when none was shown");
                s.box.Show(null, "other", 2, MessageId.Message1);
                Deliver("00 02 00000008 01 05 0007");
                Assert.True(s.box.GetMessageId() == MessageId.Message1, "a shown box stays");

                Deliver("01 02 00000000 00000001 00000008");
                Assert.True(!s.box.Exists() && !s.hero.controller.InviteBusy, "accepted where it is: hidden, free");
                Assert.Equal(2, s.Sent.Count, "and nothing more is sent");
            });
        }

        // The room goes back together: the accepted return asks for the match panel's state, 37
        // without a session and 38 with one, keeping the state it leaves.
        public static void AnAcceptedReturnLeadsToTheMatchPanel()
        {
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.connectionMode;
            try
            {
                foreach (var c in new[] { new { Mode = 0, State = MatchQueuePanel.PartyState }, new { Mode = 1, State = MatchQueuePanel.QueueState } })
                    Run(s =>
                    {
                        session.connectionMode = c.Mode;
                        Deliver(ReturnFromOther);
                        InvitationResponse.HandlerFor(3).OnMessageBoxButton(s.box.Current, 0);
                        Deliver("01 03 00000000 00000001 00000003");
                        Assert.True(!s.box.Exists() && !s.hero.controller.InviteBusy, "accepted: hidden, free");
                        Assert.Equal(c.State, s.flow.nextState, "the match panel's state with connection mode " + c.Mode);
                        Assert.True(s.flow.keepPrevious, "keeping the state it leaves");
                    });
            }
            finally
            {
                session.connectionMode = mode;
            }
        }

        // The shared panel: the acceptance fades out through the switcher's exit, whose end shows
        // the entry; the entry's end enters the panel: the flag, the hero at the level's start.
        // The map: the acceptance hands the place to the tracker and the wave manager.
        public static void AcceptedPanelAndMapInvitationsMoveThePlayer()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            int entered = world.InviteEntered;
            GameObject body = null;
            using (new HudStage(false))
                try
                {
                    Run(s =>
                    {
                        PanelSwitcher switcher = PanelSwitcher.Live;
                        var panel = (PanelInvitationHandler)InvitationResponse.HandlerFor(0);
                        world.InviteEntered = 0;
                        Deliver("00 00 00000008 02");
                        panel.OnMessageBoxButton(s.box.Current, 0);
                        Deliver("01 00 00000000 00000001 00000003");
                        Assert.True(!s.box.Exists() && !s.hero.controller.InviteBusy, "accepted: hidden, free");
                        Assert.True(switcher.exit.gameObject.activeSelf && switcher.exit.listener == panel, "the exit with the handler");
                        switcher.exit.gameObject.SetActive(false);
                        panel.OnTransitionDone(false);
                        Assert.True(switcher.entry.gameObject.activeSelf && switcher.entry.listener == panel, "faded out: the entry with the handler");
                        switcher.entry.gameObject.SetActive(false);
                        panel.OnPanelResult(5);
                        Assert.Equal(0, world.InviteEntered, "another choice does nothing");
                        s.hero.Bind(body = new GameObject("Hero"));
                        int mark = FlowLog.Written;
                        panel.OnTransitionDone(true);
                        Assert.Equal(1, world.InviteEntered, "entered");
                        Assert.True(FlowLog.ContainsSince(mark, "invitation: entered the shared panel 2"), "said");
                        Assert.True(s.hero.collider == null || s.hero.collider.enabled, "the hero's body back on at the start");

                        MapProgressTracker tracker = MapProgressTracker.Instance;
                        Deliver("00 01 00000008 04 05 0009");
                        InvitationResponse.HandlerFor(1).OnMessageBoxButton(s.box.Current, 0);
                        Deliver("01 01 00000000 00000001 00000003");
                        Assert.True(tracker.invitedArea == 4 && tracker.invitedLevel == 5 && tracker.invitedPosition == 9, "the tracker has the place");
                        Assert.Equal(9, BattleWaveManager.InvitedPosition, "the wave manager its position");
                        switcher.exit.gameObject.SetActive(false);
                        switcher.ClearData();
                    });
                }
                finally
                {
                    world.InviteEntered = entered;
                    if (body != null)
                        TarneEngine.Object.DestroyImmediate(body);
                }
        }

        // Not asked on another screen: the status bar, when the scene has one, says so with its
        // notice; over another box it says nothing, to keep the question being answered.
        public static void AnUnaskedInvitationIsNoticedByTheStatusBar()
        {
            Run(s =>
            {
                var barObject = new GameObject("StatusBar");
                try
                {
                    PlayerStatusBar bar = barObject.AddComponent<PlayerStatusBar>();
                    PlayerStatusBar.Instance = bar;
                    s.flow.currentState = 9;
                    Deliver(ReturnFromOther);
                    Assert.True(s.box.GetMessageId() == InvitationHandler.NoticeBox && s.box.IsShowing() == InvitationHandler.NoticeButtons, "the notice, box 33 with buttons 2");
                    bar.OnMessageBoxButton(s.box.Current, 0);
                    Assert.True(!s.box.Exists(), "its OK closes it");
                    s.box.Show(null, "other", 2, MessageId.Message1);
                    Deliver(ReturnFromOther);
                    Assert.True(s.box.GetMessageId() == MessageId.Message1, "over another box: no notice");
                }
                finally
                {
                    PlayerStatusBar.Instance = null;
                    TarneEngine.Object.DestroyImmediate(barObject);
                }
            });
        }

        public static void APlayerWhoCannotBeAskedIsDeclinedAndFreed()
        {
            Run(s =>
            {
                s.hero.state = Player.DeadState;
                Deliver(ReturnFromOther);
                Assert.Equal(No + " | " + Report(1), string.Join(" | ", s.Sent), "dead: no, then state 1");
                Assert.True(!s.box.Exists(), "no box");
                Assert.True(!s.hero.controller.InviteBusy, "the next invitation is not refused as busy");
            });
            Run(s =>
            {
                GameApp.Instance.MainController = null;
                Deliver(ReturnFromOther);
                Assert.Equal(No + " | " + Report(1), string.Join(" | ", s.Sent), "no world flow: declined");
                Assert.True(!s.hero.controller.InviteBusy, "and freed");
                Deliver("02 03 00000000 00000000");
            });
            Run(s =>
            {
                s.flow.currentState = 9;
                Deliver(ReturnFromOther);
                Assert.Equal(No + " | " + Report(0), string.Join(" | ", s.Sent), "another screen: no, then state 0");
            });
        }

        public static void ClosingHidesTheQuestionAndFreesThePlayer()
        {
            Run(s =>
            {
                Deliver(ReturnFromOther);
                Assert.True(s.box.Exists(), "asked");
                s.box.Hide();
                s.box.Show(InvitationResponse.HandlerFor(3), "q", 6, InvitationHandler.QuestionBox);
                Deliver("02 03 00000000 00000000");
                Assert.True(!s.box.Exists(), "the question is hidden");
                Assert.True(!s.hero.controller.InviteBusy, "free again");
            });
        }

        // A move's pending fee: a declined level invitation's close drops it, so that the next
        // acceptance costs nothing; an acceptance with the fee pending pays it once.
        public static void ALevelInvitationsFeeIsPaidOnAcceptanceAndDroppedOnItsClose()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            int balance = profile.GetValue();
            try
            {
                Run(s =>
                {
                    profile.SetValue(100);
                    PendingLevelCosts.Instance.feePending = true;
                    Deliver("00 02 00000008 01 07 0000");
                    InvitationResponse.HandlerFor(2).OnMessageBoxButton(s.box.Current, 1);
                    Deliver("02 02 00000000 00000001 00000003");
                    Assert.True(!PendingLevelCosts.Instance.feePending, "the close dropped the fee");
                    Deliver("00 02 00000008 01 05 0000");
                    Deliver("01 02 00000000 00000001 00000003");
                    Assert.Equal(100, profile.GetValue(), "declined, then accepted with nothing pending: free");
                    PendingLevelCosts.Instance.feePending = true;
                    Deliver("00 02 00000008 01 05 0000");
                    Deliver("01 02 00000000 00000001 00000003");
                    Deliver("01 02 00000000 00000001 00000003");
                    Assert.Equal(100 - PendingLevelCosts.EntryFee, profile.GetValue(), "accepted with the fee pending: paid once");
                });
            }
            finally
            {
                profile.SetValue(balance);
                PendingLevelCosts.Instance.Cancel();
            }
        }

        public static void EachMessageAppliesWhatItRead()
        {
            Run(s =>
            {
                // Both read before either is applied, as the receive thread may.
                InvitationResponse first = Read("00 02 00000008 01 0A 0001");
                InvitationResponse second = Read("00 02 00000008 01 0B 0002");
                first.Handle();
                var level = (LevelInvitationHandler)InvitationResponse.HandlerFor(2);
                Assert.True(level.Level == 10 && level.Position == 1, "the first message's level");
                second.Handle();
                Assert.True(level.Level == 11 && level.Position == 2, "then the second's");

                Deliver("01 02 00000000 00000002 00000008 00000009");
                Deliver("02 02 00000000 00000001 0000000A");
                Assert.Equal("8 9 10", string.Join(" ", level.MemberIds.ConvertAll(id => id.ToString()).ToArray()), "accepted and closed ids append");
                Deliver("00 02 00000008 01 0B 0002");
                Assert.Equal(0, level.MemberIds.Count, "a new invitation starts a new list");
                int before = s.Sent.Count;
                Deliver("05 02");
                Assert.Equal(before, s.Sent.Count, "kind 5 does nothing");
            });
        }
        // A robot's connection that counts what would go out.
        sealed class CountingConnection : NetworkConnection
        {
            public readonly List<string> lines = new List<string>();

            protected override void CountSent(NetMessage message)
            {
                lines.Add(RecordingConnection.Describe(message));
            }
        }

        sealed class Robot : NetDriver
        {
            public readonly List<string> moves = new List<string>();

            public override void OnInvited(int place)
            {
                moves.Add("invited " + place);
            }

            public override void OnInvitedLevelEntered(byte level)
            {
                moves.Add("entered " + level);
            }
        }

        // A level invitation names the robot's place and its acceptance enters the level; the
        // return's acceptance leaves the versus entry (27 with -1) and asks for a match (29).
        public static void ARobotFollowsLevelAndReturnInvitations()
        {
            var connection = new CountingConnection();
            var robot = new Robot { ownId = 21, Connection = connection };
            robot.SessionState.joined = 1;
            Read("00 00 00000008 01").HandleFor(robot);
            Read("00 02 00000008 01 07 0004").HandleFor(robot);
            Read("01 02 00000000 00000000").HandleFor(robot);
            Assert.Equal("invited -1 | invited 4 | entered 7", string.Join(" | ", robot.moves.ToArray()), "noted, placed, entered");
            connection.lines.Clear();
            Read("01 03 00000000 00000000").HandleFor(robot);
            Assert.True(connection.lines.Count == 2 && connection.lines[0] == "27 value=-1" && connection.lines[1].StartsWith("29 "), "27 then 29: " + string.Join(" | ", connection.lines.ToArray()));
        }

        public static void ARobotAnswersYesNineTimesInTen()
        {
            var connection = new CountingConnection();
            var robot = new Robot { ownId = 21, Connection = connection };
            robot.SessionState.joined = 1;
            for (int i = 0; i < 1000; ++i)
                Read("00 00 00000008 01").HandleFor(robot);
            int yes = connection.lines.FindAll(line => line == "163 value=21 byteValue=1").Count;
            // The engine's random numbers are not seeded here: 900 +- 50 is over five standard
            // deviations (9.5) of nine in ten, still four (12.6) above eight in ten, and short of
            // every time.
            Assert.True(yes >= 850 && yes <= 950, "yes in 900 +- 50 of 1000: " + yes);
            int no = connection.lines.FindAll(line => line == "163 value=21 byteValue=0").Count;
            Assert.Equal(1000 - yes, no, "every other answer is no");
            for (int i = 0; i < connection.lines.Count; ++i)
                if (connection.lines[i] == "163 value=21 byteValue=0")
                    Assert.Equal("190 value=21 byteValue=3", connection.lines[i + 1], "each no is followed by state 3");
            int before = connection.lines.Count;
            Read("05 00").HandleFor(robot);
            Read("01 00 00000000 00000000").HandleFor(robot);
            Assert.Equal(before, connection.lines.Count, "kind 5, and the panel's acceptance, send nothing for a robot");
        }
    }
}
