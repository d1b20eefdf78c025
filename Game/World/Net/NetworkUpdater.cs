using TarneEngine;

namespace TarneGame
{
    // Drives the session's heartbeat and the dispatch of replies every frame in a network scene.
    public class NetworkUpdater : MonoBehaviour
    {
        public CooldownTimer timer = new CooldownTimer();
        public NetworkConnection connection;

        void Start()
        {
            NetworkSession session = NetworkSession.Instance;
            session.ResetBuffers();
            session.SetFactor(1f);
            connection = GameApp.Instance.ConnectDefaultServer();
            timer.Start(0.2f, false);
        }

        void Update()
        {
            NetworkSession.Instance.Tick(connection);
            if (connection != null)
                connection.DispatchIncoming();
            if (timer.IsReady())
                timer.Restart();
        }

        void OnGUI()
        {
            GUI.Label(new Rect(10f, 10f, 200f, 100f), NetworkSession.Instance.lastRtt.ToString());
        }

        // The teardown: the connection closed when the application quits.
        public void OnQuit()
        {
            if (connection != null)
                connection.Disconnect();
        }

        void OnApplicationQuit()
        {
            OnQuit();
        }
    }
}
