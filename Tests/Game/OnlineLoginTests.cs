using System;
using System.Diagnostics;
using System.Threading;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The game's login against the loopback server: the login server's answer hands the client
    // over to the game port, refusals end the session with their boxes, and the session keeps
    // time with heartbeats until the server falls silent.
    [NeedsGameServer]
    public static class OnlineLoginTests
    {
        static int s_Serial;

        // A user of its own for each login, so that the server's per-user rules reach it alone.
        static string NewUser()
        {
            string id = "login-" + Process.GetCurrentProcess().Id + "-" + Interlocked.Increment(ref s_Serial);
            GameApp.Instance.deviceId = id;
            return PlayerData.LoginUser();
        }

        static void Control(string line)
        {
            string answer = ServerControl.Send(line);
            Assert.True(answer.StartsWith("ok"), line + ": " + answer);
        }

        // The game's frames: the session's tick and the dispatch of whichever connection is current.
        static void Until(Func<bool> condition, string what, float frame = 0.25f, double seconds = 10)
        {
            var watch = Stopwatch.StartNew();
            while (!condition())
            {
                Assert.True(watch.Elapsed.TotalSeconds < seconds, "waited " + seconds + " s for " + what);
                NetworkConnection connection = GameApp.Instance.netClient;
                if (connection != null)
                    connection.DispatchIncoming();
                Thread.Sleep(5);
            }
        }

        static void Reset()
        {
            GameApp.Instance.EndNetworkSession();
            NetMessageBoxes.Last = -1;
            NetTrace.Install();
            NetTrace.Clear();
        }

        static int LoginPort()
        {
            string host;
            int port;
            Assert.True(NetSettings.TryParseEndpoint(NetSettings.Login, out host, out port), "net.login");
            return port;
        }

        public static void TheLoginServerHandsTheClientToTheGamePort()
        {
            Reset();
            NewUser();
            GameApp app = GameApp.Instance;
            app.playerData.record.name = "Hero";
            app.playerData.SendLogin();
            NetworkConnection login = app.netClient;
            StreamTransport loginTransport = login.streamTransport;
            Assert.Equal(LoginPort(), login.port, "the login goes to net.login");
            Until(() => app.netSession.connectionMode == 1, "the account reply");
            Assert.True(app.netClient != login && app.netClient.port != LoginPort(), "the game port: " + app.netClient.port);
            Assert.True(GameFlags.Instance.playerId > 0, "an own id");
            Assert.Equal(app.playerData.record.serverId, GameFlags.Instance.playerId, "the account the login gave");
            Assert.Equal("Hero", GameFlags.Instance.characterName, "the login names the character");
            // The login session is closed, with no thread of its transport left.
            Assert.True(login.streamTransport == null && !login.IsOpen, "the login connection closed");
            Assert.True(loginTransport.Receiver == null && !loginTransport.Connected, "its workers dropped");
            Assert.True(!loginTransport.ConnectThread.IsAlive, "its connect thread ended");
            Assert.True(LoginReply.LoggedIn == false || LoginReply.LoginTime <= DateTime.Now, "the login marker");
        }

        // A login the server reports as a new day's reshuffles both lottery machines for free: the
        // balance machine has its one free play again; a plain login leaves them.
        public static void ADailyLoginReshufflesTheLotteryForFree()
        {
            GameApp app = GameApp.Instance;
            var balance = (BalanceLotteryMachine)ElementRegistry.Instance.GetElement(1);
            foreach (bool daily in new[] { false, true })
            {
                Reset();
                string user = NewUser();
                if (daily)
                    Control("daily " + user);
                app.playerData.record.name = "Hero";
                balance.FreePlays = 0;
                app.profile.Rotation5 = 4;
                app.playerData.SendLogin();
                Until(() => app.netSession.connectionMode == 1, "the account reply");
                Assert.Equal(daily ? 1 : 0, balance.FreePlays, daily ? "a new day: the free reshuffle's play" : "the same day: no free play");
                Assert.Equal(daily ? 0 : 4, (int)app.profile.RewardDay, daily ? "a new day: the reward's day moves on, 4 to 0" : "the same day: the same reward");
            }
            // A login of mode 2 or more (a new session) asks the lottery's link again and moves no
            // reward day; the address here is refused after the modes are applied.
            foreach (int mode in new[] { 0, 2, 3 })
            {
                Reset();
                app.profile.linkPromptDone = true;
                app.profile.Rotation5 = 2;
                new LoginReply { address = "host:7000", loginMode = (short)mode }.Handle();
                Assert.Equal(mode == 0, app.profile.linkPromptDone, "mode " + mode + ": the link prompt");
                Assert.Equal(2, (int)app.profile.RewardDay, "mode " + mode + ": the reward day stays");
            }
        }

        // The account reply tells the server the player (15), which this server answers with the
        // Mithril its control granted (14): the profile is credited, within its cap.
        public static void ThePlayerRecordIsAnsweredWithMithril()
        {
            GameApp app = GameApp.Instance;
            foreach (int[] row in new[] { new[] { 100, 25, 125 }, new[] { GameLimits.maxBalance - 5, 25, GameLimits.maxBalance } })
            {
                Reset();
                string user = NewUser();
                app.profile.SetValue(row[0]);
                // Marked for this user: another run's record on the shared server takes no other's grant.
                Control("currency " + row[1] + " " + user);
                app.playerData.SendLogin();
                Until(() => NetTrace.Count(14) == 1, "the currency reply to the record");
                Assert.Equal(row[2], app.profile.GetValue(), row[0] + " and " + row[1]);
            }
            app.profile.SetValue(0);
        }

        public static void Result11ConnectsToTheSettingsHost()
        {
            Reset();
            string user = NewUser();
            Control("login-result " + user + " 11");
            string name = GameSettings.EnvironmentName(GameLiterals.Settings.NetResult11Host);
            Environment.SetEnvironmentVariable(name, "127.0.0.2");
            try
            {
                GameApp.Instance.playerData.SendLogin();
                Until(() => GameApp.Instance.netClient.host == "127.0.0.2", "the redirect to net.result11Host");
                Assert.True(GameApp.Instance.netClient.port != LoginPort(), "the reply's port");
            }
            finally
            {
                Environment.SetEnvironmentVariable(name, null);
            }
        }

        public static void RefusedResultsShowTheirBoxes()
        {
            foreach (int[] row in new[] { new[] { 3, 15 }, new[] { 4, 15 }, new[] { 7, 15 }, new[] { 5, 16 }, new[] { 9, 14 }, new[] { 6, -1 } })
            {
                Reset();
                string user = NewUser();
                Control("login-result " + user + " " + row[0]);
                GameApp.Instance.netSession.connectionMode = 1;
                GameApp.Instance.playerData.SendLogin();
                Until(() => NetTrace.Count(1) == 1, "the login reply of result " + row[0]);
                Assert.Equal(row[1], NetMessageBoxes.Last, "result " + row[0] + "'s box");
                Assert.Equal(0, GameApp.Instance.netSession.connectionMode, "the session ended");
                Assert.True(!GameApp.Instance.netClient.IsOpen, "disconnected");
            }
        }

        public static void AnAddressWithoutAPortIsRefused()
        {
            Reset();
            using (var loopback = new LoopbackLink(false, "address"))
            {
                // Result 0, account 5, "127.0.0.1", 0, mode 0.
                loopback.Control("send NAME 1 0000000005093132372E302E302E31000000000000");
                var reply = loopback.Next<LoginReply>();
                Assert.Equal(0, loopback.Link.BadFrames, "the frame is read whole");
                reply.Handle();
                Assert.Equal(14, NetMessageBoxes.Last, "the result-9 box");
                Assert.Equal(0, GameApp.Instance.netSession.connectionMode, "the session ended");
                Assert.True(!loopback.Link.WorkerFailed && !loopback.Link.WorkerEnded, "the transport does not fail");
                foreach (string address in new[] { "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:x", "host:7000", ":7000" })
                {
                    NetMessageBoxes.Last = -1;
                    new LoginReply { address = address }.Handle();
                    Assert.Equal(14, NetMessageBoxes.Last, "\"" + address + "\" refused");
                }
            }
        }

        // The network scene's component: a connection to the default endpoint, heartbeats and
        // their replies dispatched each frame, the connection closed at quit.
        public static void TheUpdaterBeatsAndDispatches()
        {
            Reset();
            NetworkSession session = NetworkSession.Instance;
            var updater = new TarneEngine.GameObject("Updater").AddComponent<NetworkUpdater>();
            EngineHost.RunFrame(0.125f);
            Assert.True(updater.connection != null && updater.connection == GameApp.Instance.netClient, "the default connection");
            Assert.Equal(LoginPort(), updater.connection.port, "at net.login");
            session.Heard();
            var watch = Stopwatch.StartNew();
            while (NetTrace.Count(100) < 2)
            {
                Assert.True(watch.Elapsed.TotalSeconds < 10, "two heartbeat replies within 10 s");
                EngineHost.RunFrame(0.125f);
                Thread.Sleep(5);
            }
            Assert.True(session.rttHistoryCount >= 2, "their round trips measured");
            updater.OnQuit();
            Assert.True(!updater.connection.IsOpen, "closed at quit");
            TarneEngine.Object.DestroyImmediate(updater.gameObject);
            NetTrace.Remove();
        }

        static void Frame(float seconds)
        {
            NetworkSession.Instance.Tick();
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection != null)
                connection.DispatchIncoming();
            EngineHost.StepFrame(seconds);
            Thread.Sleep(2);
        }

        public static void FiveSamplesThenHeartbeatsEverySecondThenSilence()
        {
            Reset();
            string user = NewUser();
            GameApp app = GameApp.Instance;
            app.playerData.SendLogin();
            Until(() => app.netSession.connectionMode == 1, "online");
            NetworkSession session = NetworkSession.Instance;
            session.ResetBuffers();
            session.EnableTimeSync();
            session.Heard();
            var watch = Stopwatch.StartNew();
            while (!session.IsSynced())
            {
                Assert.True(watch.Elapsed.TotalSeconds < 20, "synced within 20 s");
                Frame(0.125f);
            }
            Assert.Equal(5, session.syncSampleCount, "five samples");
            Assert.True(session.LastPing >= 0 && session.LastPing < 1000, "a loopback round trip: " + session.LastPing);
            // The replies to the heartbeats before the sync still on their way.
            Thread.Sleep(100);
            app.netClient.DispatchIncoming();
            int before = NetTrace.Count(100);
            for (int i = 0; i < 40; ++i)
                Frame(0.125f);
            Until(() => NetTrace.Count(100) - before >= 4, "the heartbeat replies");
            Thread.Sleep(100);
            app.netClient.DispatchIncoming();
            Assert.Equal(4, NetTrace.Count(100) - before, "5 s at one heartbeat a second, strictly past each second");

            Control("mute " + user);
            // A reply already on its way still counts.
            Thread.Sleep(100);
            app.netClient.DispatchIncoming();
            float lastReply = session.lastReplyTime;
            while (TarneEngine.Time.realtimeSinceStartup + 0.25f - lastReply <= NetworkSession.SilenceSeconds)
                Frame(0.25f);
            Assert.True(app.netClient.streamTransport != null, "30 s of silence is not yet more than 30 s");
            Assert.Equal(lastReply, session.lastReplyTime, "no reply since the mute");
            Frame(0.25f);
            Frame(0.25f);
            Assert.True(app.netClient.streamTransport == null, "disconnected after more than 30 s without a reply");
            NetTrace.Remove();
        }
    }
}
