using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A component that switches a legacy emitter, run on the emitter's object through timed steps.
    public static class EmitterSteps
    {
        public struct Step
        {
            // Emission switched back on before the step's frames.
            public bool switchOn;
            // Frames of 0.25 s.
            public int frames;
            public bool emitting;
            public string what;
        }

        public static Step After(int frames, bool emitting, string what, bool switchOn = false)
        {
            return new Step { switchOn = switchOn, frames = frames, emitting = emitting, what = what };
        }

        public static void Run<T>(params Step[] steps) where T : Component
        {
            SceneObjects.Run(() =>
            {
                GameObject owner = SceneObjects.Make(typeof(T).Name);
                var emitter = owner.AddComponent("EllipsoidParticleEmitter") as ParticleEmitter;
                owner.AddComponent<T>();
                foreach (Step step in steps)
                {
                    if (step.switchOn)
                        emitter.emit = true;
                    HostClock.Frames(step.frames, 0.25f);
                    // Bit 0 is emission; the emitter stays enabled throughout.
                    Assert.Equal(step.emitting ? 3 : 2, ParticleFixture.EmitterState(emitter), step.what);
                }
            });
        }
    }
}
