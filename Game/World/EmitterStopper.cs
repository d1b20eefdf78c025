using TarneEngine;

namespace TarneGame
{
    // Stops its particle emitter once `duration` has passed, and keeps it stopped.
    public class EmitterStopper : MonoBehaviour
    {
        public float duration = 2f;
        public float startTime;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            if (Time.time - startTime <= duration)
                return;
            ParticleEmitter emitter = particleEmitter;
            if (emitter != null)
                emitter.emit = false;
        }
    }
}
