using System;
using System.Diagnostics;
using TarneEngine;

namespace NetworkScripts
{
    // Plays one side of a loopback session; TARNE_NETWORK_ROLE says which ("server" or "client"), and
    // the master server is the one the network settings name. The server registers itself,
    // moves "Mover" from x 0 to 5 once a client is in, answers "Hello" with "Welcome" and puts a
    // "Pickup" into the session; the client finds the server in the host list, connects to the
    // address listed there, says "Hello" and leaves once it has seen all of it. Both then quit.
    public class NetworkDemo : MonoBehaviour
    {
        public GameObject pickup;
        public Transform mover;

        const string kGameType = "TarneNetworkDemo";
        bool m_Server;
        bool m_Moving;
        bool m_Connecting;
        bool m_Welcomed;
        float m_LoggedX = -1;
        readonly Stopwatch m_Clock = Stopwatch.StartNew();
        long m_LastRequest = -1000;
        long m_MoveStart;

        public static bool s_PickupArrived;

        void Start()
        {
            m_Server = Environment.GetEnvironmentVariable("TARNE_NETWORK_ROLE") == "server";
            if (m_Server)
                Line("server start " + Network.InitializeServer(1, 0, false));
            else
                Line("client looking for " + kGameType);
        }

        void OnServerInitialized()
        {
            MasterServer.RegisterHost(kGameType, "Loopback demo", "two players on one machine");
            Line("server registered");
        }

        void OnPlayerConnected(NetworkPlayer player)
        {
            Line("server sees a client");
            m_Moving = true;
            m_MoveStart = m_Clock.ElapsedMilliseconds;
        }

        void OnConnectedToServer()
        {
            Line("client connected");
            gameObject.networkView.RPC("Hello", RPCMode.Server, "tarne", 42, new Vector3(1.5f, -2f, 3.25f));
        }

        void OnPlayerDisconnected(NetworkPlayer player)
        {
            Line("server: the client left");
            Network.Disconnect();
            Application.Quit();
        }

        [RPC]
        void Hello(string name, int number, Vector3 where, NetworkMessageInfo info)
        {
            Line("Hello " + name + " " + number + " " + where.x + " " + where.y + " " + where.z);
            gameObject.networkView.RPC("Welcome", RPCMode.Others, "welcome " + name, number + 1);
            Network.Instantiate(pickup, new Vector3(0, 1, 0), Quaternion.identity, 0);
        }

        [RPC]
        void Welcome(string text, int number)
        {
            Line("Welcome " + text + " " + number);
            m_Welcomed = true;
        }

        void Update()
        {
            if (m_Server)
            {
                if (m_Moving)
                {
                    // Two and a half units a second of wall time: the headless clock runs far ahead.
                    Vector3 at = mover.position;
                    at.x = Mathf.Min(5f, (m_Clock.ElapsedMilliseconds - m_MoveStart) * 0.0025f);
                    mover.position = at;
                    if (at.x >= 5f)
                    {
                        m_Moving = false;
                        Line("server: mover stopped at " + at.x.ToString("F2"));
                    }
                }
                return;
            }
            if (Network.peerType == NetworkPeerType.Disconnected && !m_Connecting)
                FindServer();
            float x = mover.position.x;
            if (x != m_LoggedX)
            {
                m_LoggedX = x;
                Line("client x " + x.ToString("F2"));
            }
            if (x >= 5f && m_Welcomed && s_PickupArrived)
            {
                Line("client done");
                Network.Disconnect();
                Application.Quit();
            }
        }

        // Asks the master server again every half second until the list names the game.
        void FindServer()
        {
            HostData[] hosts = MasterServer.PollHostList();
            if (hosts.Length > 0)
            {
                HostData host = hosts[0];
                Line("client found " + host.gameName + " at " + host.ip[0]);
                m_Connecting = true;
                Line("client connect " + Network.Connect(host.ip[0], host.port));
                return;
            }
            if (m_Clock.ElapsedMilliseconds - m_LastRequest >= 500)
            {
                m_LastRequest = m_Clock.ElapsedMilliseconds;
                MasterServer.RequestHostList(kGameType);
            }
        }

        public static void Line(string text)
        {
            TarneLogWriter.WriteStringToTarneLog("NetworkDemo: " + text + "\n");
        }
    }

    // The networked prefab's script: says where it was instantiated.
    public class Pickup : MonoBehaviour
    {
        void OnNetworkInstantiate(NetworkMessageInfo info)
        {
            NetworkDemo.Line("OnNetworkInstantiate on the " + (Network.isServer ? "server" : "client") + ", view " +
                             gameObject.networkView.viewID);
            if (!Network.isServer)
                NetworkDemo.s_PickupArrived = true;
        }
    }
}
