using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/GameTimersBenchmark.cpp. Each measured method is one
    // frame's work for one crossing from native code; each returns a count so that no loop is
    // empty.
    public static class GameTimersBenchmarkScripts
    {
        // Long enough that no timer becomes ready and no pooled copy expires while measured.
        const float kLong = 100000f;

        static CooldownTimer[] s_Timers;
        static float s_Start;
        static ObjectPool s_Pool;
        static GameObject[] s_Objects;
        static GameUnit[] s_Units;
        static CooldownTimer[] s_UnitTimers;

        public static void MakeTimers(int count)
        {
            s_Timers = new CooldownTimer[count];
            for (int i = 0; i < count; ++i)
            {
                s_Timers[i] = new CooldownTimer();
                s_Timers[i].Start(kLong, false);
            }
            s_Start = Time.time;
        }

        public static int PollCooldowns()
        {
            int ready = 0;
            foreach (CooldownTimer timer in s_Timers)
            {
                if (timer.IsReady())
                    ++ready;
            }
            return ready;
        }

        // The same number of clock reads, each with the timer's compare, without timers.
        public static int ReadTime()
        {
            int passed = 0;
            for (int i = 0; i < s_Timers.Length; ++i)
            {
                if (Time.time - s_Start > kLong)
                    ++passed;
            }
            return passed;
        }

        // A pool of count copies, every one spawned and out.
        public static void MakePool(int count)
        {
            var prefab = new GameObject("benchmark prefab");
            s_Pool = new ObjectPool();
            s_Pool.Create("benchmark pool", prefab, count, kLong);
            for (int i = 0; i < count; ++i)
                s_Pool.Spawn(Vector3.zero, Vector3.zero, Quaternion.identity);
            s_Objects = s_Pool.objects.ToArray();
        }

        public static int RecycleExpired()
        {
            s_Pool.RecycleExpired();
            return s_Objects.Length;
        }

        public static int ReadActiveSelf()
        {
            int active = 0;
            foreach (GameObject copy in s_Objects)
            {
                if (copy.activeSelf)
                    ++active;
            }
            return active;
        }

        // Units whose value pools regenerate every frame without reaching their maximum, and as many
        // ready-checked timers beside them.
        public static void MakeUnits(int count)
        {
            GameApp app = GameApp.Instance;
            app.CloseNetClient();
            s_Units = new GameUnit[count];
            s_UnitTimers = new CooldownTimer[count];
            for (int i = 0; i < count; ++i)
            {
                var unit = new GameUnit { maxValue = int.MaxValue, valueRegen = 3 };
                unit.regenDelayTimer.Start(0f, true);
                s_Units[i] = unit;
                s_UnitTimers[i] = new CooldownTimer();
                s_UnitTimers[i].Start(kLong, false);
            }
        }

        // One frame of value-pool regeneration for every unit.
        public static int Regenerate()
        {
            foreach (GameUnit unit in s_Units)
                unit.RegenerateValuePool(0.02f);
            return s_Units.Length;
        }

        public static int PollUnitCooldowns()
        {
            int ready = 0;
            foreach (CooldownTimer timer in s_UnitTimers)
            {
                if (timer.IsReady())
                    ++ready;
            }
            return ready;
        }
    }
}
