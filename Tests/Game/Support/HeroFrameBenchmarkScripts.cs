using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/HeroFrameBenchmark.cpp: one frame of the level context
    // with the local hero's upkeep and stat recomputation, the same arithmetic in plain code (with the
    // frame's engine calls, or with eight clock reads), and the managed heap's growth over a run of
    // steady frames.
    public static class HeroFrameBenchmarkScripts
    {
        const float kFrame = 1f / 60f;

        static LevelContext s_Context;
        static LocalHero s_Hero;

        // The hero as the level start leaves him, without a body: a level context and the world state
        // holding him, his vitals full.
        public static void MakeHero()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            s_Hero = new LocalHero { controller = new PlayerInputController(), aimAssist = new AimAssist(), viewKick = new ViewKick() };
            s_Hero.actionGuard = new PlayerReviveWindow(s_Hero);
            s_Hero.state = Player.IdleState;
            s_Hero.baseMaxValue = 100;
            s_Hero.baseValueRegen = 5;
            s_Hero.Update(kFrame);
            s_Hero.Health = s_Hero.maxHealth;
            s_Hero.ValuePool = s_Hero.maxValue;
            s_Hero.healthRegenTimer.Start(1f, false);
            s_Hero.ammoRefillTimer.Start(10f, false);
            s_Hero.dotTimer.Start(1f, false);
            app.GetWorldState().LocalPlayer = s_Hero;
            s_Context = new LevelContext();
            app.levelContext = s_Context;
            s_Start = Time.time;
        }

        public static int HeroFrame()
        {
            s_Context.Update(kFrame);
            s_Context.LateUpdate(kFrame);
            return s_Hero.maxHealth;
        }

        // The stat recomputation's arithmetic and the upkeep's checks on plain fields.
        struct Stats
        {
            public int baseMaxHealth, maxHealth, baseStat3, stat3, maxValue, valueRegen, damageReduction, stat8, stat11;
            public float moveSpeed, statFloatA, stat6, stat12, evade, absorb, revive;
            public int health, pool;
        }

        static Stats s_Plain;
        static float s_Start;

        public static int PlainLoop()
        {
            int maxHealth = RecomputePlain();
            // The timers the upkeep asks, as clock reads with their compares.
            int ready = 0;
            for (int i = 0; i < 8; ++i)
                if (Time.time - s_Start > 100000f)
                    ++ready;
            return maxHealth + ready;
        }

        // The stat arithmetic with the engine calls a hero frame makes, one of each: the upkeep's
        // clock, the platform and the touch count the input controller reads, and the main camera.
        public static int SameCalls()
        {
            int maxHealth = RecomputePlain();
            int ready = Time.time - s_Start > 100000f ? 1 : 0;
            if (Application.platform == RuntimePlatform.IPhonePlayer)
                ++ready;
            ready += Input.touchCount;
            if (Camera.main != null)
                ++ready;
            return maxHealth + ready;
        }

        static int RecomputePlain()
        {
            Stats s = s_Plain;
            int level = 1;
            float flat = 0f, percent = 0f;
            s.baseMaxHealth = (level * 20 + 100) * 2;
            s.maxHealth = (int)System.Math.Ceiling((s.baseMaxHealth + (double)flat) * (1.0 + percent));
            s.maxHealth = Mathf.CeilToInt((float)(s.baseMaxHealth * 1.0)) + (int)flat;
            s.maxHealth = (int)System.Math.Ceiling(s.maxHealth * (1.0 + percent));
            if (s.health > s.maxHealth)
                s.health = s.maxHealth;
            s.baseStat3 = (level * 10 + 20) * 2;
            s.stat3 = Mathf.CeilToInt((float)(s.baseStat3 * 1.0 * (1.0 + percent)));
            s.moveSpeed = Mathf.Max(3.5f, (float)(7.5 * (1.0 + percent)));
            s.maxValue = (int)((100 + flat) * (1.0 + percent));
            if (s.pool > s.maxValue)
                s.pool = s.maxValue;
            s.valueRegen = (int)((5 + flat) * (1.0 + percent));
            s.statFloatA = (float)((0.0 - flat) * (1.0 - percent));
            s.damageReduction = (int)flat;
            s.stat8 = (int)flat;
            s.evade = percent;
            s.absorb = percent;
            s.stat11 = 150 + (int)flat;
            s.stat6 = (float)(10.0 * (1.0 + percent));
            s.revive = percent > 0.25f ? percent : 0.25f;
            s.stat12 = (float)(1.0 * (1.0 + percent));
            s_Plain = s;
            return s.maxHealth;
        }

        // Bytes the managed heap grew by over frames steady frames.
        public static long HeapGrowth(int frames)
        {
            HeroFrame();
            long before = System.GC.GetTotalMemory(false);
            for (int i = 0; i < frames; ++i)
                HeroFrame();
            return System.GC.GetTotalMemory(false) - before;
        }
    }
}
