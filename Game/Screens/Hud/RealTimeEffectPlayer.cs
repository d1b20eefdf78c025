using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Advances a clip and a particle system on the real clock, only while the game time is stopped
    // (the engine animates them otherwise).
    public class RealTimeEffectPlayer : UiRealTimeBehaviour
    {
        public GameObject AnimatedObject;
        public string ClipName = "";
        public GameObject ParticleObject;
        [System.NonSerialized] public AnimationState State;

        void Start()
        {
            Animation clips = AnimatedObject != null ? AnimatedObject.animation : null;
            State = clips != null && !string.IsNullOrEmpty(ClipName) ? clips[ClipName] : null;
        }

        // The delta is taken every frame, so the first paused frame does not catch up on the
        // running time before it.
        void Update()
        {
            float d = UpdateRealTimeDelta();
            if (Time.timeScale != 0f || d == 0f)
                return;
            if (AnimatedObject != null)
                RealTimeAnimator.Advance(State, d);
            if (ParticleObject != null)
            {
                ParticleSystem particles = ParticleObject.GetComponent<ParticleSystem>();
                if (particles != null)
                    particles.Simulate(d, true, false);
            }
        }
    }
}
