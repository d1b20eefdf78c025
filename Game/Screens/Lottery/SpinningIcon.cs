using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Turns its object by a fixed step every 100 ms of unscaled real time.
    public class SpinningIcon : UiRealTimeBehaviour
    {
        public const float TurnSeconds = 0.1f;

        public Vector3 RotationStep = new Vector3(0f, 0f, -60f);
        // Seconds of Time.realtimeSinceStartup.
        public float LastTurn;

        void Start()
        {
            LastTurn = Time.realtimeSinceStartup;
        }

        void Update()
        {
            float now = Time.realtimeSinceStartup;
            if (now - LastTurn < TurnSeconds || transform == null)
                return;
            transform.Rotate(RotationStep);
            LastTurn = now;
        }
    }
}
