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
    }
}
