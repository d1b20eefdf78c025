using System;
using System.Net;
using System.Net.Sockets;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The turret over the level's unit table: strictly within range, the first of a tie, a body
    // gone passed over; it fires the first frame a unit comes near after a quiet spell, and tells
    // the others of the shot (114) only online. The test sender's pose on the game's connection.
    public static class AutoTurretRulesTests
    {
        const float kFrame = 0.1f;

        static void Stage(Action<AutoTurret, RecordingConnection> body)
        {
            GameApp app = GameApp.Instance;
            LevelContext level = app.levelContext;
            NetworkConnection client = app.netClient;
            int mode = app.netSession.connectionMode;
            var link = new RecordingConnection { online = true };
            SceneObjects.Run(() => EnemyFixture.With(() =>
            {
                app.levelContext = new LevelContext();
                app.netClient = link;
                app.netSession.connectionMode = 0;
                try
                {
                    var turret = SceneObjects.Make("Turret").AddComponent<AutoTurret>();
                    turret.enabled = false;
                    turret.Start();
                    body(turret, link);
                }
                finally
                {
                    app.levelContext = level;
                    app.netClient = client;
                    app.netSession.connectionMode = mode;
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        static Enemy Unit(string key, Vector3 at)
        {
            Enemy e = EnemyFixture.Spawned<Enemy>(at, at);
            e.unitName = key;
            GameApp.Instance.levelContext.enemies[key] = e;
            return e;
        }

        static void Frames(AutoTurret turret, float seconds)
        {
            for (int i = 0; i < (int)(seconds / kFrame); ++i)
            {
                EngineHost.StepFrame(kFrame);
                turret.Update();
            }
        }

        public static void OnlyUnitsStrictlyWithinRangeAreTargetsAndTheFirstOfATieWins()
        {
            Stage((turret, link) =>
            {
                Assert.True(turret.NearestTarget() == null, "an empty table: no target");
                Unit("edge", new Vector3(20f, 0f, 0f));
                Assert.True(turret.NearestTarget() == null, "a unit at exactly 20 is none");
                Enemy inside = Unit("inside", new Vector3(0f, 0f, 19.99f));
                Assert.True(turret.NearestTarget() == inside.transform, "one at 19.99 is");
                Enemy first = Unit("first", new Vector3(-5f, 0f, 0f));
                Enemy second = Unit("second", new Vector3(0f, 0f, -5f));
                Assert.True(turret.NearestTarget() == first.transform, "of two at 5 the first in the table");
                first.transform = null;
                Assert.True(turret.NearestTarget() == second.transform, "a unit without its body is passed over");
            });
        }

        public static void AQuietTurretFiresTheFrameAUnitComesNearAndTellsOnlyOnline()
        {
            Stage((turret, link) =>
            {
                Frames(turret, 10f);
                Assert.Equal(0, turret.ShotsFired, "nothing in range: no shot for 10 s");
                Unit("near", new Vector3(3f, 0f, 0f));
                EngineHost.StepFrame(kFrame);
                turret.Update();
                Assert.Equal(1, turret.ShotsFired, "fired in the first frame the unit is near");
                Assert.Equal(0, link.sent.Count, "offline: no 114");
                Frames(turret, 1.9f);
                Assert.Equal(1, turret.ShotsFired, "then one each two seconds");
                GameApp.Instance.netSession.connectionMode = 1;
                Frames(turret, 0.3f);
                Assert.True(turret.ShotsFired == 2 && link.sent.Count == 1 && link.sent[0] is EffectSpawnRequest
                            && ((EffectSpawnRequest)link.sent[0]).EffectKind == AutoTurret.ShotKind,
                            "online: the shot told as 114 of kind 22: " + string.Join(", ", link.Lines.ToArray()));
            });
        }

        // The sender takes the game's default connection at start; its fixed pose goes out on the
        // wire in tenths, and only while the session is in a game.
        public static void TheTestSenderSendsItsPoseOnlyInAGame()
        {
            GameApp app = GameApp.Instance;
            int joined = app.netSession.joined;
            var listener = new TcpListener(IPAddress.Loopback, 0);
            listener.Start();
            try
            {
                SceneObjects.Run(() =>
                {
                    var sender = SceneObjects.Make("Sender").AddComponent<TestScript>();
                    HostClock.Frames(1, kFrame);
                    Assert.True(sender.Connection != null && sender.Connection == app.netClient, "the default connection, the game's own");
                    sender.Connection = app.CreateNetClient("127.0.0.1", ((IPEndPoint)listener.LocalEndpoint).Port);
                    TcpClient peer = listener.AcceptTcpClient();
                    for (int i = 0; i < 100 && !sender.Connection.IsOpen; ++i)
                        System.Threading.Thread.Sleep(10);
                    app.netSession.joined = 0;
                    sender.SendTestPose();
                    app.netSession.joined = 1;
                    sender.SendTestPose();
                    var frame = new byte[16];
                    peer.ReceiveTimeout = 2000;
                    for (int got = 0; got < frame.Length;)
                    {
                        int n = peer.GetStream().Read(frame, got, frame.Length - got);
                        Assert.True(n > 0, "the frame arrives");
                        got += n;
                    }
                    Assert.Equal("00-66-00-0C-00-64-00-C8-01-2C-07-D0", BitConverter.ToString(frame, 0, 12),
                                 "pose 102: 12 bytes, (10, 20, 30) and heading 200 in tenths");
                    System.Threading.Thread.Sleep(100);
                    Assert.Equal(0, peer.Available, "the pose sent outside a game was dropped");
                    peer.Close();
                });
            }
            finally
            {
                app.netSession.joined = joined;
                app.CloseNetClient();
                listener.Stop();
            }
        }
    }
}
