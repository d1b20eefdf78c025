using System.Reflection;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The game's state-machine actions that steer the flow: the video offer, the screen choice,
    // the quest-gated panels and the return or leave report, each over a recording scene controller.
    public static class StateFlowActionsTests
    {
        static StateFlowActionsTests()
        {
            TutorialFinished.Mark();
        }

        sealed class Rig : System.IDisposable
        {
            readonly SceneChangeRequest mControllerBefore;
            readonly NetworkConnection mClientBefore;
            readonly int mModeBefore;
            readonly LocalHero mHeroBefore;
            public readonly SceneChangeRequest flow;
            public readonly RecordingConnection link = new RecordingConnection { online = true };
            public LocalHero hero;

            // The actions take the main controller only when it is a scene controller; a launch-kind
            // flow (any other change request) counts as none.
            public Rig(bool sceneController = true)
            {
                GameApp app = GameApp.Instance;
                mControllerBefore = app.mainController;
                mClientBefore = app.netClient;
                mModeBefore = app.netSession.connectionMode;
                mHeroBefore = app.GetWorldState().LocalPlayer;
                var go = new GameObject("Flow");
                flow = sceneController ? (SceneChangeRequest)go.AddComponent<BareSceneController>() : go.AddComponent<RecordingController>();
                flow.currentState = 6;
                app.mainController = flow;
            }

            public void GoOnline()
            {
                GameApp.Instance.netClient = link;
                GameApp.Instance.netSession.connectionMode = 1;
            }

            public LocalHero Hero()
            {
                hero = new LocalHero();
                hero.Bind(new GameObject("Hero"));
                hero.playerId = 42;
                hero.controller = new PlayerInputController();
                GameApp.Instance.GetWorldState().LocalPlayer = hero;
                return hero;
            }

            public void Dispose()
            {
                GameApp app = GameApp.Instance;
                app.mainController = mControllerBefore;
                app.netClient = mClientBefore;
                app.netSession.connectionMode = mModeBefore;
                app.GetWorldState().LocalPlayer = mHeroBefore;
                TarneEngine.Object.DestroyImmediate(flow.gameObject);
                if (hero != null)
                    TarneEngine.Object.DestroyImmediate(hero.gameObject);
            }
        }

        static StatechartFSM Run(string action, string events)
        {
            return ChartFixture.Make("machine F\nstart Go\nstate Go\n  do " + action + "\n  on FINISHED -> Done\n" + events + "state Done\nstate A\nstate B\n");
        }

        // A fresh advertising manager for the body; the game's own is put back after.
        static void WithAds(System.Action<AdsManager> body)
        {
            FieldInfo field = typeof(AdsManager).GetField("s_Instance", BindingFlags.NonPublic | BindingFlags.Static);
            object before = field.GetValue(null);
            var ads = new AdsManager();
            field.SetValue(null, ads);
            try
            {
                body(ads);
            }
            finally
            {
                field.SetValue(null, before);
            }
        }

        public static void TheVideoOfferPlaysTheChosenNetworkOfflineOnly()
        {
            WithAds(ads =>
            {
                var cases = new[] {
                    new { what = "a game never offered: the own video screen", online = false, status = (byte)1, stamped = false, scene = ShowVideoAdAction.OwnVideoScene },
                    new { what = "every video seen today: the second video screen", online = false, status = (byte)1, stamped = true, scene = ShowVideoAdAction.OtherVideoScene },
                    new { what = "ads off: nothing", online = false, status = (byte)0, stamped = true, scene = -1 },
                    new { what = "online: nothing", online = true, status = (byte)1, stamped = false, scene = -1 },
                };
                foreach (var c in cases)
                {
                    using (var rig = new Rig())
                    {
                        if (c.online)
                            rig.GoOnline();
                        ads.AppStatus = c.status;
                        foreach (VarnelGameStatus game in ads.GameStatus.Values)
                        {
                            game.Year = c.stamped ? System.DateTime.Now.Year : 0;
                            game.DayOfYear = c.stamped ? System.DateTime.Now.DayOfYear : 0;
                        }
                        foreach (OtherAdsStatus video in ads.VideoStatus.Values)
                            video.ViewsToday = AdsManager.DailyViewCap;
                        StatechartFSM fsm = Run("ShowVideoAdAction", "");
                        try
                        {
                            HostClock.Frames(2, 0.02f);
                            Assert.Equal("Done", fsm.ActiveStateName, c.what + ": finished");
                            Assert.Equal(c.scene, rig.flow.Current != 6 ? rig.flow.Current : -1, c.what);
                        }
                        finally
                        {
                            ChartFixture.Destroy(fsm);
                        }
                    }
                }
            });
        }

        public static void TheScreenChoiceWaitsOnTheDialogsAndAnUnreadyWorld()
        {
            bool readyBefore = WorldSceneController.IsReady;
            var cases = new[] {
                new { what = "the field of a ready world: A at once", scene = 6, ready = true, at = "A", after = "A" },
                new { what = "the dialog screen: B after 2 s", scene = 17, ready = true, at = "Go", after = "B" },
                new { what = "the talk: B after 2 s", scene = 21, ready = true, at = "Go", after = "B" },
                new { what = "a world not ready: B after 2 s", scene = 6, ready = false, at = "Go", after = "B" },
            };
            try
            {
                foreach (var c in cases)
                {
                    using (var rig = new Rig())
                    {
                        rig.flow.currentState = c.scene;
                        WorldSceneController.IsReady = c.ready;
                        StatechartFSM fsm = Run("ChooseByScreenAction eventA=a eventB=b", "  on a -> A\n  on b -> B\n");
                        try
                        {
                            Assert.Equal(c.at, fsm.ActiveStateName, c.what + ": at entry");
                            HostClock.Frames(18, 0.1f);
                            Assert.Equal(c.at, fsm.ActiveStateName, c.what + ": at 1.8 s");
                            HostClock.Frames(4, 0.1f);
                            Assert.Equal(c.after, fsm.ActiveStateName, c.what + ": at 2.1 s");
                        }
                        finally
                        {
                            ChartFixture.Destroy(fsm);
                        }
                    }
                }
            }
            finally
            {
                WorldSceneController.IsReady = readyBefore;
            }
        }

        static QuestCompleted Done(QuestLog log)
        {
            var record = new QuestCompleted { questId = QuestGatedPanelAction.GateQuest, completedAt = System.DateTime.Now };
            log.completed.Add(record);
            return record;
        }

        // Quest 101 done: scene 34 opens at entry (the locked form also locks the hero), and the
        // event follows half a second later; not done, nothing opens and the event follows after 2 s.
        public static void QuestGatedPanelsOpenSceneThirtyFourOnceTheQuestIsDone()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            var cases = new[] {
                new { action = "QuestGatedPanelAction", done = true, keep = true, locks = false, wait = 0.5f },
                new { action = "QuestGatedLockedPanelAction", done = true, keep = false, locks = true, wait = 0.5f },
                new { action = "QuestGatedPanelAction", done = false, keep = false, locks = false, wait = 2f },
                new { action = "QuestGatedLockedPanelAction", done = false, keep = false, locks = false, wait = 2f },
            };
            foreach (var c in cases)
            {
                QuestCompleted record = c.done ? Done(log) : null;
                using (var rig = new Rig())
                {
                    LocalHero hero = rig.Hero();
                    string what = c.action + (c.done ? " with quest 101 done" : " before quest 101");
                    StatechartFSM fsm = Run(c.action + " chartEvent=go", "  on go -> A\n");
                    try
                    {
                        Assert.Equal(c.done ? QuestGatedPanelAction.PanelScene : -1, rig.flow.pending ? rig.flow.nextState : -1, what + ": the scene asked for " + rig.flow.nextState + " " + fsm.ActiveStateName + " " + log.IsCompleted(101) + " " + GameApp.Instance.mainController);
                        Assert.True(!c.done || rig.flow.keepPrevious == c.keep, what + ": keeping the scene it leaves: " + rig.flow.keepPrevious);
                        Assert.Equal(c.locks, hero.controller.paused, what + ": the hero's input locked");
                        rig.flow.pending = false;
                        HostClock.Frames((int)(c.wait * 10) - 2, 0.1f);
                        Assert.Equal("Go", fsm.ActiveStateName, what + ": before " + c.wait + " s");
                        HostClock.Frames(4, 0.1f);
                        Assert.Equal("A", fsm.ActiveStateName, what + ": the event after " + c.wait + " s");
                    }
                    finally
                    {
                        ChartFixture.Destroy(fsm);
                        if (record != null)
                            log.RemoveCompleted(record);
                    }
                }
            }

            // Done, but scene 34 already shows: no event.
            QuestCompleted held = Done(log);
            using (var rig = new Rig())
            {
                rig.flow.currentState = QuestGatedPanelAction.PanelScene;
                StatechartFSM fsm = Run("QuestGatedPanelAction chartEvent=go", "  on go -> A\n");
                try
                {
                    HostClock.Frames(30, 0.1f);
                    Assert.Equal("Go", fsm.ActiveStateName, "while scene 34 shows no event is sent");
                }
                finally
                {
                    ChartFixture.Destroy(fsm);
                    log.RemoveCompleted(held);
                }
            }
        }

        // A main controller of the launch flow's kind is no scene controller: the actions that ask
        // for a scene ask it nothing, lock nothing, and those that wait on a scene do not wait.
        public static void TheLaunchFlowIsNoSceneControllerToTheActions()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            QuestCompleted record = Done(log);
            var cases = new[] {
                new { action = "ShowValuePanelAction", end = "Done" },
                new { action = "ShowTextPanelAction key=\"npc.world.greeting\"", end = "Done" },
                new { action = "OpenSceneAfterTutorialAction", end = "Done" },
                new { action = "ReturnToMainAction", end = "Done" },
                new { action = "LockedPanelAction", end = "Done" },
                new { action = "QuestGatedLockedPanelAction chartEvent=go", end = "Go" },
            };
            try
            {
                foreach (var c in cases)
                {
                    ScreenRequests.Scene27Open = false;
                    using (var rig = new Rig(false))
                    {
                        LocalHero hero = rig.Hero();
                        StatechartFSM fsm = Run(c.action, "  on go -> A\n");
                        try
                        {
                            HostClock.Frames(2, 0.02f);
                            Assert.True(!rig.flow.pending && rig.flow.Current == 6, c.action + ": no scene asked for, not " + rig.flow.nextState);
                            Assert.True(!hero.controller.paused && !ScreenRequests.Scene27Open, c.action + ": nothing locked");
                            Assert.Equal(c.end, fsm.ActiveStateName, c.action + ": its state");
                        }
                        finally
                        {
                            ChartFixture.Destroy(fsm);
                        }
                    }
                }
            }
            finally
            {
                log.RemoveCompleted(record);
            }
        }

        public static void ReturnOrReportGoesBackAloneAndTellsTheServerInASession()
        {
            using (var rig = new Rig())
            {
                rig.flow.currentState = 9;
                GameScreenManager.Instance.ReturnScene = GameScreenManager.ReturnSceneNumber;
                StatechartFSM alone = Run("ReturnOrReportAction", "");
                try
                {
                    HostClock.Frames(2, 0.02f);
                    Assert.True(alone.ActiveStateName == "Done" && rig.flow.Current == GameScreenManager.ReturnSceneNumber,
                                "alone: the return scene asked for, finished");
                }
                finally
                {
                    ChartFixture.Destroy(alone);
                }

                rig.flow.currentState = 9;
                rig.GoOnline();
                rig.Hero();
                byte level = GameApp.Instance.worldState.levelId;
                StatechartFSM session = Run("ReturnOrReportAction", "");
                try
                {
                    HostClock.Frames(2, 0.02f);
                    Assert.True(session.ActiveStateName == "Done" && rig.flow.Current == 9, "in a session: no scene asked for, finished");
                    Assert.Equal(1, rig.link.sent.Count, "one message");
                    var sent = (SceneStatusRequest)rig.link.sent[0];
                    Assert.Equal("162 42 3 0 " + level + " 0", sent.opcode + " " + sent.UnitId + " " + sent.Status + " " + sent.Value + " " + sent.SceneId + " " + sent.Extra,
                                 "the hero leaves the level");
                }
                finally
                {
                    ChartFixture.Destroy(session);
                }
            }
        }
        // Scene 27 opens with the hero locked; closing its panel in the world's flow unlocks the hero
        // and finishes; a request another one replaced before the flow took it unlocks as well.
        public static void TheLockedPanelHoldsTheHeroUntilSceneTwentySevenCloses()
        {
            using (var rig = new Rig())
            {
                LocalHero hero = rig.Hero();
                StatechartFSM fsm = Run("LockedPanelAction", "");
                var world = new GameObject("World").AddComponent<WorldSceneController>();
                world.enabled = false;
                try
                {
                    Assert.True(rig.flow.pending && rig.flow.nextState == ScreenRequests.LockedScene && ScreenRequests.Scene27Open && hero.controller.paused,
                                "scene 27 asked for, its flag raised, the hero locked");
                    HostClock.Frames(3, 0.1f);
                    Assert.True(rig.flow.Current == ScreenRequests.LockedScene && fsm.ActiveStateName == "Go" && hero.controller.paused, "held while it shows");
                    world.ClosePanel(ScreenRequests.LockedScene);
                    Assert.True(!ScreenRequests.Scene27Open, "the world's flow closing the panel lowers the flag");
                    HostClock.Frames(2, 0.1f);
                    Assert.True(fsm.ActiveStateName == "Done" && !hero.controller.paused, "unlocked and finished");
                }
                finally
                {
                    ChartFixture.Destroy(fsm);
                    TarneEngine.Object.DestroyImmediate(world.gameObject);
                }

                StatechartFSM lost = Run("LockedPanelAction", "");
                try
                {
                    rig.flow.Set(6, false, false, false);
                    HostClock.Frames(3, 0.1f);
                    Assert.True(lost.ActiveStateName == "Done" && !hero.controller.paused && !ScreenRequests.Scene27Open,
                                "a replaced request: unlocked and finished");
                }
                finally
                {
                    ChartFixture.Destroy(lost);
                    ScreenRequests.Scene27Open = false;
                }
            }
        }
    }
}
