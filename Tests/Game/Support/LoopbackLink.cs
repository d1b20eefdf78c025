using System;
using System.Diagnostics;
using System.Threading;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A connection of a test to the loopback game server's login port, logged in under a name of
    // its own so that the control port's send and send-raw reach it.
    public sealed class LoopbackLink : IDisposable
    {
        static int s_Serial;
        public readonly NetworkLink Link;
        public readonly string Name;
        readonly bool asynchronous;

        public LoopbackLink(bool asynchronous, string prefix)
        {
            this.asynchronous = asynchronous;
            Name = prefix + "-" + Process.GetCurrentProcess().Id + "-" + Interlocked.Increment(ref s_Serial);
            string host;
            int port;
            Assert.True(NetSettings.TryParseEndpoint(NetSettings.Login, out host, out port), "net.login: " + NetSettings.Login);
            Link = new NetworkLink(host, port, asynchronous, NetSettings.MaxPayload);
            if (asynchronous)
                Link.ConnectAsync(false, host, port);
            else
                Link.Connect(host, port);
            WaitFor(() => asynchronous ? Link.asyncTransport.IsConnected : Link.streamTransport.Connected, "connected");
            Send(new LoginMessage(Name, "b", "c"));
            var reply = Next<LoginReply>();
            Assert.Equal((byte)0, reply.result, "logged in as " + Name);
        }

        public void Send(NetMessage message)
        {
            Link.Send(message);
            if (asynchronous)
                Link.PumpAsyncSend();
        }

        // The next queued reply, which must be a T.
        public T Next<T>() where T : NetReply
        {
            NetReply reply = null;
            WaitFor(() => (reply = Link.ReceiveQueue.Dequeue()) != null, "a " + typeof(T).Name);
            Assert.True(reply is T, "a " + typeof(T).Name + ", not " + reply);
            return (T)reply;
        }

        // A control command for this link's session; "ok" or the test fails.
        public void Control(string command, params object[] arguments)
        {
            string line = string.Format(command, arguments).Replace("NAME", Name);
            string answer = ServerControl.Send(line);
            Assert.True(answer.StartsWith("ok"), "\"" + line + "\": " + answer);
        }

        public static void WaitFor(Func<bool> condition, string what, double seconds = 10)
        {
            var watch = Stopwatch.StartNew();
            while (!condition())
            {
                Assert.True(watch.Elapsed.TotalSeconds < seconds, "waited " + seconds + " s for " + what);
                Thread.Sleep(5);
            }
        }

        public void Dispose()
        {
            if (asynchronous)
                Link.CloseStream();
            else
                Link.Disconnect();
        }
    }
}
