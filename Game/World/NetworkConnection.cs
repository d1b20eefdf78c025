using System;
using System.Net.Sockets;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // The game-server client: connecting, disconnecting and whether the connection is open are
    // built; sending and receiving come with the online play.
    public class NetworkConnection
    {
        public const int kDefaultPort = 10295;

        readonly object mLock = new object();
        TcpClient mClient;
        public string defaultHost;
        public int defaultPort = kDefaultPort;
        public string host;
        public int port;
        // Set by the receive side; cleared when the session ends.
        public bool statusFlag;
        // Raised by the network worker when its thread ends or fails; the flow controller's frame
        // step disconnects on the main thread.
        public volatile bool workerEnded;
        public volatile bool workerFailed;

        public NetworkConnection()
        {
            defaultHost = GameSettings.Get(GameLiterals.Settings.ServerHost, "127.0.0.1");
        }

        // Starts connecting; the connection is open once the peer has accepted.
        public void Connect(string toHost, int toPort)
        {
            lock (mLock)
            {
                host = toHost;
                port = toPort;
                mClient = new TcpClient();
                try
                {
                    mClient.BeginConnect(toHost, toPort, ConnectDone, mClient);
                }
                catch (Exception e)
                {
                    TarneEngine.Debug.LogError("network: cannot connect to " + toHost + ":" + toPort + ": " + e.Message);
                }
            }
        }

        void ConnectDone(IAsyncResult result)
        {
            try
            {
                ((TcpClient)result.AsyncState).EndConnect(result);
            }
            catch (Exception)
            {
                // A refused or closed connection simply never opens.
            }
        }

        public void Disconnect()
        {
            lock (mLock)
            {
                if (mClient != null)
                    mClient.Close();
                mClient = null;
            }
        }

        public bool IsOpen
        {
            get
            {
                lock (mLock)
                    return mClient != null && mClient.Client != null && mClient.Connected;
            }
        }

        public virtual void Send(object message)
        {
            throw new NotBuiltException("NetworkConnection.Send");
        }
    }
}
