using TarneEngine;

namespace TarneGame
{
    // Carried by every playable level: when the scene starts it has the central object prepare the
    // level, then it pumps the network connection and forwards each frame's time step, so that the
    // messages that arrived are handled before the game state advances.
    public class LevelDriver : MonoBehaviour
    {
        NetworkConnection netClient;
        bool started;

        // The level is set up: the world scene's start-up waits for it.
        public bool Started { get { return started; } }

        void Awake()
        {
        }

        void Start()
        {
            GameApp app = GameApp.Instance;
            app.CreateDropGenerator();
            app.GetWorldState().GetPlayer();
            app.StartLevel();
            started = true;
        }

        void Update()
        {
            if (!started)
                return;
            GameApp app = GameApp.Instance;
            if (app.netSession.IsConnected())
            {
                NetworkSession.Instance.Tick();
                netClient = app.netClient;
                netClient.DispatchIncoming();
            }
            app.Update(Time.deltaTime);
        }

        void LateUpdate()
        {
            if (started)
                GameApp.Instance.LateUpdate(Time.deltaTime);
        }
    }
}
