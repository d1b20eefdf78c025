using System;

namespace TarneGame
{
    // The game's one client of its game server: the link with the game's rules on top. While the
    // session is not in a game, messages above opcode 100 are dropped unsent and uncounted; the
    // send rates go to the central game object.
    public class NetworkConnection : NetworkLink
    {
        public const int kDefaultPort = NetSettings.DefaultPort;
        // Messages a second above which a window's rate is logged.
        const float BusyRate = 50f;

        public string defaultHost;
        public int defaultPort;
        DateTime statsWindowStart = DateTime.UtcNow;
        int sentCount;
        int sentBytes;
        // The receive thread's last window; read by the main thread.
        public volatile float receiveFrameRate;
        public volatile float receiveByteRate;

        // Stream mode, at the login endpoint of the settings.
        public NetworkConnection() : this(false)
        {
        }

        // The asynchronous mode (the robots pass true) takes the second default host.
        public NetworkConnection(bool asynchronous)
            : base(DefaultHost(asynchronous), DefaultPort(), asynchronous, NetSettings.MaxPayload)
        {
            defaultHost = host;
            defaultPort = port;
        }

        static string DefaultHost(bool asynchronous)
        {
            if (asynchronous)
                return NetSettings.AsyncHost;
            string host;
            int port;
            return NetSettings.TryParseEndpoint(NetSettings.Login, out host, out port) ? host : "127.0.0.1";
        }

        static int DefaultPort()
        {
            string host;
            int port;
            return NetSettings.TryParseEndpoint(NetSettings.Login, out host, out port) ? port : kDefaultPort;
        }

        public override void Send(NetMessage message)
        {
            if (Passes(message, GameApp.Instance.netSession))
                base.Send(message);
        }

        // The same rule decided on the driver's own session state.
        public virtual void SendOn(NetMessage message, NetDriver driver)
        {
            if (Passes(message, driver.SessionState))
                base.Send(message);
        }

        // In-game messages only while in a game; the heartbeat (100) always.
        static bool Passes(NetMessage message, NetSessionState session)
        {
            return message.opcode <= 100 || (session != null && session.joined != 0);
        }

        // The connection for a driver, in the asynchronous mode; its replies go to HandleFor.
        public void ConnectFor(NetDriver driver, string toHost, int toPort)
        {
            driver.Connection = this;
            ConnectAsync(false, toHost, toPort);
        }

        public void PollReceived()
        {
            PumpAsyncSend();
        }

        protected override void CountSent(NetMessage message)
        {
            ++sentCount;
            sentBytes += message.size + 2;
            DateTime now = DateTime.UtcNow;
            double seconds = (now - statsWindowStart).TotalSeconds;
            if (seconds <= 1)
                return;
            float messages = (float)(sentCount / seconds);
            GameApp app = GameApp.Instance;
            app.sendMessageRate = messages;
            app.sendByteRate = (float)(sentBytes / seconds);
            if (messages > BusyRate)
                NetLog.Warning("net: sending " + messages.ToString("0.0") + " messages a second");
            sentCount = 0;
            sentBytes = 0;
            statsWindowStart = now;
        }

        // From the receive thread, which must not make the central object: kept here.
        protected internal override void PublishReceiveRates(float frames, float bytes)
        {
            receiveFrameRate = frames;
            receiveByteRate = bytes;
        }
    }
}
