using TarneEngine;

namespace TarneGame
{
    // Destroys its object once more than `lifetime` seconds of game time have passed.
    public class TimedDestroy : MonoBehaviour
    {
        public float lifetime;
        public float startTime;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            if (Time.time - startTime > lifetime)
                Destroy(gameObject);
        }
    }
}
