using TarneEngine;

namespace TarneGame
{
    // A developer's check of the game server's pose path: on start it opens the game's default
    // connection; each SendTestPose sends one fixed pose on it (dropped unless in a game).
    public class TestScript : MonoBehaviour
    {
        public static readonly Vector3 TestPosition = new Vector3(10f, 20f, 30f);
        public static readonly Vector3 TestRotation = new Vector3(0f, 200f, 0f);

        public NetworkConnection Connection;

        public void Start()
        {
            Connection = GameApp.Instance.ConnectDefaultServer();
        }

        public void SendTestPose()
        {
            if (Connection != null)
                Connection.Send(new PoseRequest(TestPosition, TestRotation));
        }
    }
}
