using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The session's heartbeat and server-time estimate on the host's virtual clock. Frames are
    // 0.25 s so that the clock's sums are exact; replies come at chosen client times.
    public static class NetSessionTimeTests
    {
        const float kFrame = 0.25f;
        const long kNow = 1700000000000L;

        static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.StepFrame(kFrame);
        }

        static NetworkSession Synchronising()
        {
            Frames(3);
            var session = new NetworkSession();
            session.ResetBuffers();
            session.EnableTimeSync();
            return session;
        }

        // One sampled reply per 0.5 s (past the 0.3 s sync timer), with the given round trips.
        static void Replies(NetworkSession session, int serverTime, params float[] roundTrips)
        {
            foreach (float rtt in roundTrips)
            {
                session.OnTimeReplyAt(kNow + (long)rtt, serverTime, 0, kNow);
                Frames(2);
            }
        }

        public static void TheFirstFiveSamplesGiveATrimmedMean()
        {
            var session = Synchronising();
            Replies(session, 1000, 40, 60, 50, 200);
            Assert.True(!session.IsSynced(), "four samples are not enough");
            session.OnTimeReplyAt(kNow + 45, 1000, 0, kNow);
            Assert.True(session.IsSynced(), "synced at the fifth");
            Assert.Near(1000f + 155f / 6f, (float)session.serverTimeBase, 1e-3f, "S + 51.67 / 2: 200 and 40 left out");
            Assert.Equal(300, session.interpolationDelayMs, "the delay's floor");
            Assert.Equal((short)45, session.LastPing, "the last round trip");

            session = Synchronising();
            Replies(session, 0, 300, 310, 320, 330, 340);
            Assert.Near(160f, (float)session.serverTimeBase, 1e-3f, "the mean of 310, 320, 330 is 320");
            Assert.Equal(520, session.interpolationDelayMs, "320 + 200");

            session = Synchronising();
            Replies(session, 0, 50, 50, 50, 50, 50);
            Assert.Near(25f, (float)session.serverTimeBase, 1e-4f, "five equal samples: four averaged, 50");
        }

        public static void ServerTimeRunsOnTheGameClock()
        {
            var session = Synchronising();
            Replies(session, 1000000 - 20, 40, 40, 40, 40);
            session.OnTimeReplyAt(kNow + 40, 1000000 - 20, 0, kNow);
            Assert.Exactly(1000000f, (float)session.serverTimeBase, "a base of 1000000");
            Frames(10);
            Assert.Equal(1002500, session.GetServerTimeMs(), "2.5 s later");
            session.serverTimeOffsetMs = 7;
            Assert.Equal(1002507, session.GetServerTimeMs(), "plus the offset");

            // Past 2^24 ms a float would lose the last milliseconds.
            session = Synchronising();
            Replies(session, 1000000000 - 20, 40, 40, 40, 40);
            session.OnTimeReplyAt(kNow + 40, 1000000000 - 20, 0, kNow);
            Frames(10);
            Assert.Equal(1000002500, session.GetServerTimeMs(), "10^9 ms exact");

            var fresh = new NetworkSession();
            Assert.Equal((int)(TarneEngine.Time.time * 1000.0), fresh.GetServerTimeMs(), "before an estimate: the game time");
        }

        public static void AReplyBetweenSamplesOnlyMeasures()
        {
            var session = Synchronising();
            session.OnTimeReplyAt(kNow + 40, 0, 0, kNow);
            Assert.Equal(1, session.syncSampleCount, "the first sample");
            EngineHost.StepFrame(0.125f);
            session.OnTimeReplyAt(kNow + 80, 0, 0, kNow);
            Assert.Equal(1, session.syncSampleCount, "0.125 s later the sync timer is not due");
            Assert.Equal((short)80, session.LastPing, "lastRtt");
            Assert.Exactly(60f, session.smoothedRtt, "the running mean");
            Assert.Exactly(TarneEngine.Time.realtimeSinceStartup, session.lastReplyTime, "the reply time");
            session.ForceSample();
            session.OnTimeReplyAt(kNow + 70, 0, 0, kNow);
            Assert.Equal(2, session.syncSampleCount, "a forced sample");
        }

        public static void TheRunningMeanCoversTheLastTen()
        {
            var session = new NetworkSession();
            for (int i = 1; i <= 11; ++i)
                session.OnTimeReplyAt(kNow + 10 * i, 0, 0, kNow);
            Assert.Equal(10, session.rttHistoryCount, "ten held");
            Assert.Exactly(65f, session.smoothedRtt, "20 to 110");
            Assert.Equal(65, session.GetSmoothedRtt(), "whole");
        }

        public static void AnEchoOfZeroOrAnImpossibleRoundTripIsNoSample()
        {
            var session = Synchronising();
            Replies(session, 0, 40);
            Frames(4);
            session.OnTimeReplyAt(kNow, 5000, 3, 0);
            Assert.True(session.rttHistoryCount == 1 && session.LastPing == 40, "an echo of 0 measures nothing");
            Assert.Exactly(TarneEngine.Time.realtimeSinceStartup, session.lastReplyTime, "but the server was heard");
            session.OnTimeReplyAt(kNow - 5, 0, 0, kNow);
            session.OnTimeReplyAt(kNow + 30001, 0, 0, kNow);
            Assert.True(session.rttHistoryCount == 1 && session.syncSampleCount == 1, "a negative or over-30 s round trip neither");
            new Reply13 { value = 9 }.Handle();
            Assert.Exactly(TarneEngine.Time.realtimeSinceStartup, NetworkSession.Instance.lastReplyTime, "13 refreshes the reply time");
            Assert.Equal(0, NetworkSession.Instance.rttHistoryCount, "and measures nothing");
        }

        public static void HeartbeatsGoEveryPointThreeSecondsThenEverySecond()
        {
            var session = Synchronising();
            var link = new NetworkLink("127.0.0.1", 1, false, NetSettings.MaxPayload);
            session.Heard();
            int sent = 0;
            for (int i = 0; i < 8; ++i)
            {
                if (session.TrySendHeartbeat(link))
                    ++sent;
                Frames(1);
            }
            Assert.Equal(3, sent, "2 s at 0.3 s: strictly past 0.3, so every second frame but the first");
            Assert.Equal(3, link.SendQueue.Count, "queued though not connected");
            var beat = (HeartbeatMessage)link.SendQueue.Dequeue();
            Assert.True(beat.kind == 0 && beat.stamp > kNow, "kind 0 and the UTC time");
            Replies(session, 0, 40, 40, 40, 40, 40);
            Assert.True(session.IsSynced(), "synced");
            sent = 0;
            for (int i = 0; i < 17; ++i)
            {
                if (session.TrySendHeartbeat(link))
                    ++sent;
                Frames(1);
            }
            Assert.Equal(3, sent, "then once a second, strictly past it");
        }

        public static void ThirtySecondsOfSilenceDisconnects()
        {
            var session = Synchronising();
            var link = new NetworkLink("127.0.0.1", 1, false, NetSettings.MaxPayload);
            session.Heard();
            Frames(120);
            session.Tick(link);
            Assert.True(link.streamTransport != null, "30 s is not more than 30 s");
            Frames(1);
            session.Tick(link);
            Assert.True(link.streamTransport == null, "disconnected after more than 30 s");
        }
    

        // A modal screen (the co-op lobby) stops the game's clock: the heartbeat goes on, and a
        // silent server is still dropped after 30 real seconds.
        public static void HeartbeatAndSilenceKeepRealTimeWhileTheGameIsPaused()
        {
            var session = Synchronising();
            var link = new NetworkLink("127.0.0.1", 1, false, NetSettings.MaxPayload);
            session.Heard();
            TarneEngine.Time.timeScale = 0f;
            try
            {
                float paused = TarneEngine.Time.time;
                int sent = 0;
                for (int i = 0; i < 8; ++i)
                {
                    if (session.TrySendHeartbeat(link))
                        ++sent;
                    Frames(1);
                }
                Assert.Exactly(paused, TarneEngine.Time.time, "the game's clock stood");
                Assert.Equal(3, sent, "heartbeats every 0.3 real seconds all the same");
                session.Heard();
                Frames(120);
                session.Tick(link);
                Assert.True(link.streamTransport != null, "30 s is not more than 30 s");
                Frames(1);
                session.Tick(link);
                Assert.True(link.streamTransport == null, "disconnected after more than 30 real seconds");
            }
            finally
            {
                TarneEngine.Time.timeScale = 1f;
            }
        }

        // What one connection measured holds nothing for the next.
        public static void ANewConnectionStartsTheSyncAfresh()
        {
            var session = Synchronising();
            Replies(session, 5000, 40, 40, 40, 40, 40);
            Assert.True(session.IsSynced() && session.serverTimeBase > 0, "synced on the first connection");
            session.StartConnection();
            Assert.True(!session.IsSynced() && session.syncSampleCount == 0 && session.rttHistoryCount == 0, "no samples, no estimate");
            Assert.True(session.serverTimeBase == 0 && session.syncTime == 0f && session.smoothedRtt == 0f, "the server clock unknown");
            Assert.Equal(NetworkSession.InitialInterpolationDelayMs, session.interpolationDelayMs, "the first delay");
            Assert.Exactly(TarneEngine.Time.realtimeSinceStartup, session.lastReplyTime, "the silence counts from the connection");
            var link = new NetworkLink("127.0.0.1", 1, false, NetSettings.MaxPayload);
            Frames(1);
            Assert.True(!session.TrySendHeartbeat(link), "0.25 s: the 0.3 s pace again, not the synced second");
            Frames(1);
            Assert.True(session.TrySendHeartbeat(link), "0.5 s");
            GameApp app = GameApp.Instance;
            NetworkSession.Instance.syncSampleCount = 5;
            NetworkSession.Instance.synced = true;
            app.CreateNetClient("127.0.0.1", 1);
            Assert.True(!NetworkSession.Instance.IsSynced() && NetworkSession.Instance.syncSampleCount == 0, "the game's connection starts its session afresh");
            app.CloseNetClient();
        }
    }
}
