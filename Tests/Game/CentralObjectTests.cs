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
