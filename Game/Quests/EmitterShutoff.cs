using TarneEngine;

namespace TarneGame
{
    // Switches its particle emitter off 4 s after start, and again every 4 s after that.
    public class EmitterShutoff : MonoBehaviour
    {
        const float kDelay = 4f;

        public readonly CooldownTimer ShutoffTimer = new CooldownTimer();

        void Start()
        {
            ShutoffTimer.Start(kDelay, false);
        }

        void Update()
        {
            if (!ShutoffTimer.IsReady())
                return;
            ParticleEmitter emitter = particleEmitter;
            if (emitter != null)
                emitter.emit = false;
            ShutoffTimer.Restart();
        }
    }
}
