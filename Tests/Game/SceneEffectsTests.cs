using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The scene's bolts, strikes and missiles over whole script frames.
    public static class SceneEffectsTests
    {
        static StrikeBoltMover Bolt(Vector3 from, Vector3 to, float speed)
        {
            var mover = SceneObjects.Make("bolt", Vector3.zero).AddComponent<StrikeBoltMover>();
            mover.From = SceneObjects.Make("from", from).transform;
            mover.To = SceneObjects.Make("to", to).transform;
            mover.Speed = speed;
            return mover;
        }

        public static void BoltsStepEveryThirtiethAndNeverFlyPastTheirEnd()
        {
            SceneObjects.Run(() =>
            {
                StrikeBoltMover bolt = Bolt(Vector3.zero, new Vector3(20f, 0f, 0f), 300f);
                HostClock.Frames(1, 1f / 64f);
                Assert.Exactly(0f, bolt.transform.position.x, "a 1/64 s frame only gathers");
                HostClock.Frames(1, 1f / 64f);
                Assert.Near(9.375f, bolt.transform.position.x, 1e-3f, "two frames make one step of 1/32 s");
                HostClock.Frames(2, 1f / 64f);
                Assert.Near(18.75f, bolt.transform.position.x, 1e-3f, "1.25 short of its end: flies on");
                HostClock.Frames(2, 1f / 64f);
                Assert.True(bolt == null, "the step past its end destroys it");

                StrikeBoltMover near = Bolt(Vector3.zero, new Vector3(9.5f, 0f, 0f), 300f);
                HostClock.Frames(1, 1f / 32f);
                Assert.True(near == null, "within 1.0 of its end: destroyed");
            });
        }

        public static void StrikesLandInsideTheArea()
        {
            SceneObjects.Run(() =>
            {
                GameObject area = SceneObjects.Make("strikes", new Vector3(100f, 3f, -50f));
                area.transform.localScale = new Vector3(10f, 1f, 4f);
                var spawner = area.AddComponent<RandomStrikeSpawner>();
                var seen = new HashSet<GameObject>();
                for (int i = 0; i < 90; ++i)
                {
                    HostClock.Frames(1, 0.25f);
                    GameObject strike = spawner.lastSpawned;
                    if (strike == null || seen.Contains(strike))
                        continue;
                    seen.Add(strike);
                    SceneObjects.Keep(strike);
                    Vector3 offset = strike.transform.position - area.transform.position;
                    Assert.True(Mathf.Abs(offset.x) <= 5f && Mathf.Abs(offset.z) <= 2f && offset.y == 0f, "inside the area at its height: " + offset);
                }
                Assert.True(seen.Count >= 9 && seen.Count <= 11, "one every 2 s: " + seen.Count);
            });
        }

        public static void ReturnBoltFollowsEachBurst()
        {
            SceneObjects.Run(() =>
            {
                SceneObjects.Make(GameLiterals.SceneEffects.BoltStartB, new Vector3(0f, 0f, 50f));
                SceneObjects.Make(GameLiterals.SceneEffects.BoltEndB, new Vector3(0f, 0f, 80f));
                GameObject pylon = SceneObjects.Make("pylon", Vector3.zero);
                SceneObjects.Make("a", new Vector3(0f, 0f, 0f)).transform.parent = pylon.transform;
                SceneObjects.Make("b", new Vector3(30f, 0f, 0f)).transform.parent = pylon.transform;
                var emitter = pylon.AddComponent<BoltEmitter>();
                // The first frame runs its start: 5 s later is 21 frames on.
                HostClock.Frames(21, 0.25f);
                Assert.Equal(0, emitter.boltsMade, "nothing until past 5 s");
                HostClock.Frames(1, 0.25f);
                Assert.Equal(2, emitter.boltsMade, "a burst of two");
                HostClock.Frames(2, 0.25f);
                Assert.Equal(2, emitter.boltsMade, "the return bolt waits more than 0.5 s");
                HostClock.Frames(1, 0.25f);
                Assert.Equal(3, emitter.boltsMade, "then follows");
                HostClock.Frames(21, 0.25f);
                Assert.Equal(6, emitter.boltsMade, "and again after the next burst");
                foreach (StrikeBoltMover left in LiveBolts())
                    SceneObjects.Keep(left.gameObject);
            });
        }

        static StrikeBoltMover[] LiveBolts()
        {
            return Array.ConvertAll(TarneEngine.Object.FindObjectsOfType(typeof(StrikeBoltMover)), o => (StrikeBoltMover)o);
        }

        public static void MissingPartsDisableTheEffectOnce()
        {
            SceneObjects.Run(() =>
            {
                var errors = new List<string>();
                Application.RegisterLogCallback((text, stack, type) =>
                {
                    if (type == LogType.Error)
                        errors.Add(text);
                });
                try
                {
                    var launcher = SceneObjects.Make("launcher", Vector3.zero).AddComponent<MissileLauncher>();
                    GameObject lone = SceneObjects.Make("lone", Vector3.zero);
                    SceneObjects.Make("only", Vector3.zero).transform.parent = lone.transform;
                    var emitter = lone.AddComponent<BoltEmitter>();
                    HostClock.Frames(30, 0.25f);
                    Assert.Equal("MissileLauncher: scene object \"MissileLaunch\" is missing|BoltEmitter: needs two children, has 1",
                        string.Join("|", errors.ToArray()), "one error each");
                    Assert.True(!launcher.enabled && !emitter.enabled, "disabled");
                }
                finally
                {
                    Application.RegisterLogCallback(null);
                }
            });
        }

        // Off 4 s after its start and again every 4 s; emission switched back on in between stays on
        // until the next time.
        public static void ShutoffSwitchesItsEmitterOffEveryFourSeconds()
        {
            EmitterSteps.Run<EmitterShutoff>(
                EmitterSteps.After(16, true, "emitting for nearly 4 s"),
                EmitterSteps.After(2, false, "off after 4 s"),
                EmitterSteps.After(15, true, "switched on again, on until the next 4 s are up", switchOn: true),
                EmitterSteps.After(2, false, "off again"));
        }
    }
}
