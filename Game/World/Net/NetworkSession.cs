using System;
using TarneEngine;

namespace TarneGame
{
    // The game's sense of time against the server while online: heartbeats, their round trips,
    // the server clock estimated from a trimmed mean of the first five and a running mean after,
    // the delay by which remote units are shown, and the 30 s silence that drops the connection.
    // The heartbeat and the silence run on real time: a modal screen that stops the game's clock
    // (the co-op lobby) must neither stop the heartbeat nor hide a server that went quiet.
    // Main thread only.
    public class NetworkSession
    {
        public const int SyncSampleCount = 5;
        const float FirstHeartbeatInterval = 0.3f;
        const float SyncedHeartbeatInterval = 1f;
        const float SyncInterval = 0.3f;
        const float SyncedSampleInterval = 20f;
        public const float SilenceSeconds = 30f;
        // Round trips outside this are no samples (a clock jump, an echo of another time).
        public const float LongestRoundTripMs = 30000f;
        public const int InitialInterpolationDelayMs = 450;
        static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        static NetworkSession s_Instance;

        public float[] syncSamples = new float[SyncSampleCount];
        public float[] rttHistory;
        public CooldownTimer heartbeatTimer = new CooldownTimer(true);
        public CooldownTimer syncTimer;
        public int counterA, counterB;
        public int localIndex = -1;
        public float factor = 1f;
        public short lastRtt;
        public int serverTimeOffsetMs;
        // Exact whole milliseconds past 2^24 ms, which a float is not.
        public double serverTimeBase;
        public float syncTime;
        public bool resetFlag = true;
        public float smoothedRtt;
        public int rttHistoryCount;
        public int rttHistoryLength = 10;
        public int rttHistoryIndex;
        public bool hasLocalIndex;
        public int syncSampleCount;
        public bool synced;
        // Real seconds (Time.realtimeSinceStartup); set through Heard.
        public float lastReplyTime;
        public int interpolationDelayMs = InitialInterpolationDelayMs;
        public bool forceSample;
        public bool syncEnabled;

        public NetworkSession()
        {
            rttHistory = new float[rttHistoryLength];
        }

        // The clock of the heartbeat and of the silence, seconds.
        public static float RealNow
        {
            get { return Time.realtimeSinceStartup; }
        }

        // The server was heard (a reply, the account acceptance) or a login went out: the silence
        // counts from now.
        public void Heard()
        {
            lastReplyTime = RealNow;
        }

        public static NetworkSession Instance
        {
            get { return s_Instance ?? (s_Instance = new NetworkSession()); }
        }

        // The last measured round trip, whole milliseconds.
        public short LastPing
        {
            get { return lastRtt; }
        }

        // When a network scene starts: fresh round-trip buffers, synchronisation off, heartbeats
        // every 0.3 s from now.
        public void ResetBuffers()
        {
            rttHistory = new float[rttHistoryLength];
            syncSamples = new float[SyncSampleCount];
            syncEnabled = false;
            rttHistoryCount = 0;
            rttHistoryIndex = 0;
            resetFlag = true;
            counterA = 0;
            counterB = 0;
            syncTimer = null;
            heartbeatTimer.Start(FirstHeartbeatInterval, false);
        }

        // A new connection: nothing measured on the one before holds for it. Its round trips, its
        // samples, the server-clock estimate and the heartbeat's pace all start afresh, and its
        // silence counts from now.
        public void StartConnection()
        {
            ResetBuffers();
            synced = false;
            syncSampleCount = 0;
            forceSample = false;
            smoothedRtt = 0f;
            lastRtt = 0;
            serverTimeBase = 0.0;
            syncTime = 0f;
            interpolationDelayMs = InitialInterpolationDelayMs;
            Heard();
        }

        // The robots' start: the heartbeat again at 0.3 s and the round trips cleared; the
        // synchronisation state stays.
        public void Init()
        {
            heartbeatTimer.Start(FirstHeartbeatInterval, false);
            rttHistory = new float[rttHistoryLength];
            rttHistoryCount = 0;
            rttHistoryIndex = 0;
            smoothedRtt = 0f;
            lastRtt = 0;
        }

        public void EnableTimeSync() { syncEnabled = true; }
        public void DisableTimeSync() { syncEnabled = false; }
        public void ForceSample() { forceSample = true; }
        public void SetFactor(float value) { factor = value; }

        public void SetLocalIndex(int index)
        {
            localIndex = index;
            hasLocalIndex = index >= 0;
        }

        // Every frame, with the central game object's connection.
        public void Tick()
        {
            Tick(GameApp.Instance.netClient);
        }

        // The same with a given connection (none: nothing is sent or dropped).
        public void Tick(NetworkLink connection)
        {
            if (connection == null)
                return;
            TrySendHeartbeat(connection);
            if (RealNow - lastReplyTime > SilenceSeconds && connection.streamTransport != null)
            {
                NetLog.Warning("net: no heartbeat reply for " + SilenceSeconds + " s; disconnecting");
                connection.Disconnect();
            }
        }

        public bool TrySendHeartbeat(NetworkLink connection)
        {
            if (!heartbeatTimer.IsReady())
                return false;
            connection.Send(new HeartbeatMessage(0, NowMs(DateTime.UtcNow)));
            heartbeatTimer.Restart();
            return true;
        }

        // A heartbeat reply (or 13's time value): server time S in ms, kind, the echoed stamp.
        public void OnTimeReply(int serverTime, byte kind, long stamp)
        {
            OnTimeReplyAt(NowMs(DateTime.UtcNow), serverTime, kind, stamp);
        }

        public void HandleTimeReply(int serverTime, byte kind, long stamp)
        {
            OnTimeReply(serverTime, kind, stamp);
        }

        // The same at a given client time, whole UTC milliseconds.
        public void OnTimeReplyAt(long nowMs, int serverTime, byte kind, long stamp)
        {
            float rtt = nowMs - stamp;
            // No stamp (13, a driver's heartbeat) or a time no round trip takes: the server is
            // heard, nothing is measured.
            if (stamp == 0 || rtt < 0f || rtt > LongestRoundTripMs)
            {
                Heard();
                return;
            }
            lastRtt = (short)(int)rtt;
            if (!syncEnabled)
                syncTimer = null;
            else
                Sample(serverTime, rtt);
            AddRttSample(rtt);
            Heard();
        }

        void Sample(int serverTime, float rtt)
        {
            if (syncTimer == null)
            {
                syncTimer = new CooldownTimer();
                syncTimer.Start(SyncInterval, true);
                synced = false;
                syncSampleCount = 0;
            }
            if (!syncTimer.IsReady() && !forceSample)
                return;
            ++syncSampleCount;
            if (syncSampleCount <= SyncSampleCount)
                syncSamples[syncSampleCount - 1] = rtt;
            if (syncSampleCount >= SyncSampleCount && !synced)
            {
                syncTimer.Start(SyncedSampleInterval, true);
                synced = true;
                heartbeatTimer.Start(SyncedHeartbeatInterval, false);
                float mean = TrimmedMean();
                SetBase(serverTime, mean);
            }
            if (syncSampleCount > SyncSampleCount)
                SetBase(serverTime, (int)smoothedRtt);
            syncTimer.Restart();
            forceSample = false;
        }

        void SetBase(int serverTime, float meanRtt)
        {
            serverTimeBase = serverTime + meanRtt / 2.0;
            syncTime = Time.time;
            interpolationDelayMs = Math.Max(300, (int)(meanRtt + 200f));
        }

        // The mean without the largest and the smallest sample (the same slot when all are equal).
        float TrimmedMean()
        {
            int largest = 0, smallest = 0;
            float most = 0f, least = 100000f;
            for (int i = 0; i < SyncSampleCount; ++i)
            {
                if (syncSamples[i] > most)
                {
                    most = syncSamples[i];
                    largest = i;
                }
                if (syncSamples[i] < least)
                {
                    least = syncSamples[i];
                    smallest = i;
                }
            }
            float sum = 0f;
            int count = 0;
            for (int i = 0; i < SyncSampleCount; ++i)
                if (i != largest && i != smallest)
                {
                    sum += syncSamples[i];
                    ++count;
                }
            return sum / count;
        }

        public void AddRttSample(float rtt)
        {
            rttHistory[rttHistoryIndex] = rtt;
            rttHistoryIndex = (rttHistoryIndex + 1) % rttHistoryLength;
            if (rttHistoryCount < rttHistoryLength)
                ++rttHistoryCount;
            float sum = 0f;
            for (int i = 0; i < rttHistoryCount; ++i)
                sum += rttHistory[i];
            smoothedRtt = sum / rttHistoryCount;
        }

        public int GetServerTimeMs()
        {
            return (int)((Time.time - syncTime) * 1000.0 + serverTimeBase) + serverTimeOffsetMs;
        }

        public bool IsSynced()
        {
            return synced;
        }

        public int GetSmoothedRtt()
        {
            return (int)smoothedRtt;
        }

        public static long NowMs(DateTime time)
        {
            return (time.ToUniversalTime() - Epoch).Ticks / TimeSpan.TicksPerMillisecond;
        }
    }
}
