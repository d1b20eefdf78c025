using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The capture point over stepped frames: the stay delay, the ticks only online in versus play,
    // a leave resetting the wait, the owner's effect at once and the model 1.5 s later, and the
    // points the rules or a dead player keep from being taken.
    public static class CapturePointRulesTests
    {
        const float kFrame = 0.25f;

        sealed class Rig
        {
            public CapturePoint point;
            public Collider body;
            public LocalHero hero;
        }

        // Point 0 may be taken once point 1 is team B's.
        static void Run(System.Action<Rig> test)
        {
            SceneObjects.Run(() =>
            {
                GameApp app = GameApp.Instance;
                WorldState world = app.GetWorldState();
                TeamState previousSet = app.teamState;
                LocalHero previousHero = world.LocalPlayer;
                int previousMode = app.netSession.playMode;
                var set = new TeamState();
                for (int i = 0; i < TeamState.PointCount; ++i)
                    set.points[i] = new TargetPointInfo(null, (byte)(i == 1 ? 2 : 0), 0, 0);
                app.teamState = set;
                var rig = new Rig { hero = SkillFixture.Hero() };
                world.LocalPlayer = rig.hero;
                GameObject body = SceneObjects.Keep(GameObject.CreatePrimitive(PrimitiveType.Cube));
                body.layer = LayerNumbers.playerBodyLayer;
                rig.body = body.GetComponent<Collider>();
                rig.point = SceneObjects.Make("Point").AddComponent<CapturePoint>();
                rig.point.pointId = 0;
                rig.point.Start();
                UserStateHUD.Instance.TouchedTriggerId = -1;
                try
                {
                    test(rig);
                }
                finally
                {
                    app.teamState = previousSet;
                    world.LocalPlayer = previousHero;
                    app.netSession.playMode = previousMode;
                    UserStateHUD.Instance.TouchedTriggerId = -1;
                }
            });
        }

        static void Stay(Rig rig, int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                EngineHost.StepFrame(kFrame);
                rig.point.OnTriggerStay(rig.body);
            }
        }

        static int Ticks(RecordingConnection connection)
        {
            int count = 0;
            foreach (string line in connection.Lines)
                if (line == "301 value=0")
                    ++count;
            return count;
        }

        public static void TicksFollowTheDelayOnlineInVersusAndALeaveRestartsTheWait()
        {
            Run(rig =>
            {
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    GameApp.Instance.netSession.playMode = 4;
                    rig.point.OnTriggerEnter(rig.body);
                    Assert.Equal(0, UserStateHUD.Instance.TouchedTriggerId, "the HUD knows the point stood in");
                    Stay(rig, 1);
                    Stay(rig, 12);
                    Assert.True(!rig.point.capturing, "3 s after the wait began: still waiting (strictly past)");
                    Stay(rig, 1);
                    Assert.True(rig.point.capturing && connection.sent.Count == 0, "the first frame past 3 s starts capturing, nothing sent yet");
                    Stay(rig, 4);
                    Assert.Equal(0, Ticks(connection), "1 s into capturing: no tick yet");
                    Stay(rig, 1);
                    Assert.Equal(1, Ticks(connection), "the first tick a second after capturing began");
                    Assert.Equal(1, connection.sent.Count, "and nothing else: " + string.Join("|", connection.Lines.ToArray()));

                    rig.point.OnTriggerExit(rig.body);
                    Assert.True(!rig.point.capturing && !rig.point.enterTimer.IsRunning && UserStateHUD.Instance.TouchedTriggerId == -1, "a leave returns to idle");
                    rig.point.OnTriggerEnter(rig.body);
                    Stay(rig, 13);
                    Assert.True(!rig.point.capturing, "a re-entry waits the whole 3 s again");
                    Stay(rig, 1);
                    Assert.True(rig.point.capturing, "then captures");

                    var other = SceneObjects.Keep(GameObject.CreatePrimitive(PrimitiveType.Cube)).GetComponent<Collider>();
                    rig.point.OnTriggerExit(other);
                    Assert.True(rig.point.capturing, "a collider off the player layer changes nothing");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        public static void OfflineOrInCoopTheTicksAreCountedButNotSent()
        {
            var cases = new[] { new { online = false, mode = 4 }, new { online = true, mode = 1 } };
            foreach (var c in cases)
                Run(rig =>
                {
                    RecordingConnection connection = RecordingConnection.Install(c.online);
                    try
                    {
                        GameApp.Instance.netSession.playMode = c.mode;
                        rig.point.OnTriggerEnter(rig.body);
                        Stay(rig, 30);
                        Assert.True(rig.point.capturing && connection.sent.Count == 0, "online " + c.online + ", mode " + c.mode + ": nothing sent");
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                    }
                });
        }

        public static void ThePointRulesADeadPlayerAndAMissingSetFreezeTheCapture()
        {
            Run(rig =>
            {
                Assert.True(rig.point.CanCapture(), "point 0 with point 1 team B's");
                GameApp.Instance.teamState.points[1].SetState(0);
                Assert.True(!rig.point.CanCapture(), "the rules refuse point 0 now");
                Stay(rig, 20);
                Assert.True(!rig.point.enterTimer.IsRunning, "a refused stay starts no wait");
                GameApp.Instance.teamState.points[1].SetState(2);
                rig.hero.state = Player.DeadState;
                Assert.True(!rig.point.CanCapture(), "a dead player captures nothing");
                rig.hero.state = Player.IdleState;
                GameApp.Instance.teamState.points.Remove(4);
                // Point 3's rule reads point 4.
                rig.point.pointId = 3;
                var log = EngineHost.CaptureLog(() => Assert.True(!rig.point.CanCapture(), "a set the server has not filled yet"));
                Assert.True(!log.Exists(entry => entry.Value.Contains("no capture point")), "and no warning each stay frame");
                rig.point.pointId = 0;
                GameApp.Instance.teamState = null;
                Assert.True(!rig.point.CanCapture(), "no point set: nothing to capture");
                rig.point.Update();
                Assert.Equal(-1, rig.point.shownOwner, "and no swap");
            });
        }

        public static void AnOwnerChangeSwapsTheModelLaterToTheOwnerAtSwapTime()
        {
            Run(rig =>
            {
                TargetPointInfo info = GameApp.Instance.teamState.points[0];
                info.SetState(2);
                EngineHost.StepFrame(kFrame);
                rig.point.Update();
                Assert.True(rig.point.swapPending && rig.point.shownOwner == -1, "the change is seen at once, the model waits");
                Assert.Equal(1, rig.point.transform.childCount, "the owner-2 effect plays at once");
                info.SetState(0);
                var frames = new List<int>();
                for (int i = 0; i < 7; ++i)
                {
                    EngineHost.StepFrame(kFrame);
                    rig.point.Update();
                    frames.Add(rig.point.shownOwner);
                    if (i == 0)
                        Assert.Equal(1, rig.point.transform.childCount, "no second effect while the swap is pending");
                }
                Assert.Equal("-1 -1 -1 -1 -1 -1 0", string.Join(" ", frames.ConvertAll(o => o.ToString()).ToArray()),
                             "the model follows on the first frame past 1.5 s and is the owner at swap time");
                Assert.True(rig.point.visual != null && rig.point.visual.name.Contains("Neutral") && rig.point.visual.transform.parent == rig.point.transform,
                            "the owner-0 model as the point's child");
                rig.point.pointId = 9;
                info.SetState(1);
                EngineHost.StepFrame(kFrame);
                rig.point.Update();
                Assert.True(!rig.point.swapPending && rig.point.shownOwner == 0, "a point the set lacks: no swap, the model stays");
            });
        }
    }
}
