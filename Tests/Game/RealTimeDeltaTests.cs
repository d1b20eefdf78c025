using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Keeps the real-time deltas of its updates.
    public class RealTimeProbe : UiRealTimeBehaviour
    {
        public readonly List<float> deltas = new List<float>();
        void Update() { deltas.Add(UpdateRealTimeDelta()); }
    }

    // The real-time base over the host's clock at time scale 0.
    public static class RealTimeDeltaTests
    {
        public static void DeltasCarryTheirRemainderAndRestartOnEnable()
        {
            HostClock.WarmUp();
            var go = new GameObject("Probe");
            Time.timeScale = 0;
            try
            {
                RealTimeProbe probe = go.AddComponent<RealTimeProbe>();
                for (int i = 0; i < 10; ++i)
                    EngineHost.RunFrame(0.0166f);
                float total = 0f;
                foreach (float d in probe.deltas)
                {
                    Assert.True(d == 0.016f || d == 0.017f, "a frame counts whole milliseconds: " + d);
                    total += d;
                }
                Assert.Equal(10, probe.deltas.Count, "one a frame");
                Assert.Near(0.166f, total, 0.0011f, "ten frames of 16.6 ms with the remainders carried");

                probe.enabled = false;
                EngineHost.RunFrame(5f);
                probe.deltas.Clear();
                probe.enabled = true;
                EngineHost.RunFrame(0.0166f);
                Assert.Near(0.016f, probe.deltas[0], 0.0011f, "no jump after a 5 s pause while disabled");
                EngineHost.RunFrame(5f);
                Assert.Exactly(1f, probe.deltas[1], "a 5 s stall while enabled counts one second");
            }
            finally
            {
                Time.timeScale = 1;
                Object.DestroyImmediate(go);
            }
        }

        // The clock is read once a frame for all of them: the first, updated before the shared
        // reading is taken, and the later ones count the same deltas; it is switched off with the
        // last of them and on again with the next.
        public static void BehavioursShareOneReadingOfTheClock()
        {
            HostClock.WarmUp();
            var go = new GameObject("Probes");
            Time.timeScale = 0;
            try
            {
                RealTimeProbe first = go.AddComponent<RealTimeProbe>();
                RealTimeProbe second = go.AddComponent<RealTimeProbe>();
                EngineHost.RunFrame(0.0166f);
                RealTimeProbe late = go.AddComponent<RealTimeProbe>();
                float[] steps = { 0.0166f, 0.0166f, 0.25f, 0.0166f, 3f, 0.0166f };
                foreach (float step in steps)
                    EngineHost.RunFrame(step);
                int n = steps.Length;
                Assert.Equal(string.Join(" ", first.deltas.GetRange(1, n).ConvertAll(d => d.ToString()).ToArray()),
                             string.Join(" ", second.deltas.GetRange(1, n).ConvertAll(d => d.ToString()).ToArray()), "the first two count alike");
                // Enabled between frames, its remainders differ by at most a millisecond.
                for (int i = 1; i < n; ++i)
                    Assert.Near(first.deltas[i + 1], late.deltas[i], 0.0011f, "the late one's frame " + i);
                Assert.True(first.deltas[3] == 0.25f && first.deltas[5] == 1f, "each frame's own step: " + first.deltas[3] + " " + first.deltas[5]);
                GameObject clock = GameObject.Find("UiRealTimeClock");
                Assert.True(clock != null && clock.GetComponent<UiRealTimeClock>().enabled, "the shared clock while they are enabled");

                Object.DestroyImmediate(go);
                EngineHost.RunFrame(0.0166f);
                Assert.True(!clock.GetComponent<UiRealTimeClock>().enabled, "off with the last of them");
                go = new GameObject("Probes");
                RealTimeProbe again = go.AddComponent<RealTimeProbe>();
                for (int i = 0; i < 3; ++i)
                    EngineHost.RunFrame(0.0166f);
                Assert.True(again.deltas.Count == 3 && again.deltas[2] >= 0.016f && again.deltas[2] <= 0.017f, "a new one counts again: " + again.deltas[2]);
            }
            finally
            {
                Time.timeScale = 1;
                if (go != null)
                    Object.DestroyImmediate(go);
            }
        }
    }
}
