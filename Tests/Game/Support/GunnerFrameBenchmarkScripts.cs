using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/GunnerFrameBenchmark.cpp: 30 troopers under fire, each
    // frame every one released from its cover, searching the 40 pillars for the nearest that serves
    // (tag search, height band, occupancy, firing range and axis, two sight rays), firing a shot at
    // the hero with its tracer and running its state's update; against the same cover scoring, rays
    // and state tests in a plain loop. The tracers are put back after each frame on both sides.
    public static class GunnerFrameBenchmarkScripts
    {
        const int kGunners = 30;
        const int kCovers = 40;
        const int kRecord = 902;
        const float kFrame = 1f / 60f;
        const int kTracerPool = 5;
        const float kStandEye = 1.75f;
        const int kSightMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer
                             | 1 << LayerNumbers.unitLayer;

        static LocalHero s_Hero;
        static LevelContext s_Context;
        static readonly TrooperEnemy[] s_Gunners = new TrooperEnemy[kGunners];
        static readonly bool[] s_Taken = new bool[kCovers];
        static readonly int[] s_PlainCover = new int[kGunners];
        static EnemyConfig s_Row;

        public static void MakeRange()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            s_Context = new LevelContext();
            // The tracer pool alone, of a streak object made here (the host loads no resources).
            s_Context.effectPools = new ObjectPool[LevelContext.kPoolCount];
            var streak = new GameObject("Streak");
            streak.AddComponent<EnemyTracer>();
            streak.SetActive(false);
            s_Context.effectPools[kTracerPool] = new ObjectPool();
            s_Context.effectPools[kTracerPool].Create("BenchTracers", streak, 2 * kGunners, 1f);
            app.levelContext = s_Context;
            s_Row = GunnerRange.Record();
            s_Row.id = kRecord;
            GameConfig.Instance.enemiesById[kRecord] = s_Row;

            s_Hero = SkillFixture.Hero();
            var body = new GameObject("Hero");
            body.layer = LayerNumbers.playerBodyLayer;
            var box = body.AddComponent<BoxCollider>();
            box.center = new Vector3(0f, 1f, 0f);
            box.size = new Vector3(1f, 2f, 1f);
            s_Hero.Bind(body);
            s_Hero.maxHealth = s_Hero.Health = int.MaxValue;
            app.GetWorldState().LocalPlayer = s_Hero;

            // The pillars in two rows across the field, hidden behind their columns from the hero
            // at the origin, their firing spots a step aside.
            for (int i = 0; i < kCovers; ++i)
            {
                var at = new Vector3(-19f + 2f * (i % 20), 0f, 14f + 6f * (i / 20));
                var column = new GameObject("Column" + i);
                column.layer = LayerNumbers.obstacleLayer;
                column.transform.position = at + new Vector3(0f, 2f, -0.9f);
                column.AddComponent<BoxCollider>().size = new Vector3(1f, 4f, 0.5f);
                var go = new GameObject("Cover" + i);
                go.tag = GameLiterals.Tags.Cover;
                go.transform.position = at;
                var c = go.AddComponent<CoverPoint>();
                c.hiddenSpot = new GameObject("Hidden" + i);
                c.hiddenSpot.transform.position = at;
                c.firingSpot = new GameObject("Firing" + i);
                c.firingSpot.transform.position = at + new Vector3(1.2f, 0f, 0f);
                c.firingSpot.transform.rotation = Quaternion.LookRotation(Vector3.back);
            }
            var home = new GameObject("Home").AddComponent<EnemyGroupBase>();
            for (int i = 0; i < kGunners; ++i)
            {
                var g = new TrooperEnemy { configId = kRecord, level = 1, unitName = "enemy_bench_" + i };
                g.InitCombatDefaults();
                var figure = new GameObject(g.unitName);
                figure.transform.position = new Vector3(-14.5f + 1f * (i % 30), 0f, 17f);
                g.Bind(figure);
                g.group = home;
                g.isActive = true;
                g.isAuthority = true;
                g.localPlayer = s_Hero;
                s_Hero.AddEnemyTimer(g);
                g.SetTarget(s_Hero);
                g.EnterCombatReady();
                s_Gunners[i] = g;
            }
        }

        static void PutTracersBack()
        {
            foreach (GameObject o in s_Context.effectPools[kTracerPool].objects)
                if (o.activeSelf)
                    o.SetActive(false);
        }

        static void Tick()
        {
            s_Hero.hitTimer.Start(0f, true);
        }

        // The game's frame: the cover search, a shot and the state's update for each gunner.
        public static int GameFrame()
        {
            Tick();
            int covered = 0;
            for (int i = 0; i < kGunners; ++i)
            {
                s_Gunners[i].ReleaseCover();
                s_Gunners[i].lastCoverActionTime = Time.time - 100f;
            }
            for (int i = 0; i < kGunners; ++i)
            {
                TrooperEnemy g = s_Gunners[i];
                if (g.TryCustomBehaviour())
                    ++covered;
                g.FireShot();
                g.UpdateFrame(kFrame);
            }
            PutTracersBack();
            return covered;
        }

        // The same scoring, rays and state tests written straight.
        public static int PlainLoop()
        {
            Tick();
            int covered = 0;
            for (int c = 0; c < kCovers; ++c)
                s_Taken[c] = false;
            Vector3 hero = s_Hero.transform.position;
            float range2 = (float)(s_Row.value32 * s_Row.value32);
            float search2 = (float)(s_Row.value49 * s_Row.value49);
            for (int i = 0; i < kGunners; ++i)
            {
                TrooperEnemy g = s_Gunners[i];
                Vector3 here = g.transform.position;
                GameObject[] all = GameObject.FindGameObjectsWithTag(GameLiterals.Tags.Cover);
                float best = search2;
                int chosen = -1;
                for (int k = 0; k < all.Length; ++k)
                {
                    Vector3 p = all[k].transform.position;
                    float d = (p - here).sqrMagnitude;
                    if (Mathf.Abs(p.y - here.y) >= 1f || d >= best || s_Taken[k])
                        continue;
                    var cover = all[k].GetComponent<CoverPoint>();
                    Vector3 firing = cover.firingSpot.transform.position, hidden = cover.hiddenSpot.transform.position;
                    Vector3 v = hero - firing;
                    if (v.sqrMagnitude >= range2 || Vector3.Angle(cover.firingSpot.transform.forward, new Vector3(v.x, 0f, v.z)) >= 90f)
                        continue;
                    if (!Sees(firing + new Vector3(0f, kStandEye, 0f), hero) || Sees(hidden + new Vector3(0f, kStandEye, 0f), hero))
                        continue;
                    chosen = k;
                    best = d;
                }
                s_PlainCover[i] = chosen;
                if (chosen >= 0)
                {
                    s_Taken[chosen] = true;
                    ++covered;
                }
                // The shot: the aim's spread drawn as the game draws it, one ray, the tracer from the pool.
                Vector3 origin = here + new Vector3(0f, g.eyeHeight, 0f);
                Vector3 aim = hero + new Vector3(0f, 1.5f, 0f);
                float distance = (hero - here).magnitude;
                if (Random.Range(0f, distance) >= 4f)
                {
                    float k = Random.Range(-0.01f, 0.01f);
                    aim += new Vector3(k * distance + 0.5f * Mathf.Sign(k), Random.Range(-0.7f, 0.7f), 0f);
                }
                else
                    aim += new Vector3(Random.Range(-0.1f, 0.1f), Random.Range(-0.1f, 0.1f), 0f);
                Vector3 direction = (aim - origin).normalized;
                RaycastHit hit;
                if (Physics.Raycast(new Ray(origin, direction), out hit, EnemyHitScan.kShotLength, EnemyHitScan.kShotMask)
                    && hit.collider.gameObject.layer == LayerNumbers.playerBodyLayer)
                    s_Hero.ReceiveHit(g.paramC35, g);
                EnemyTracer.Launch(s_Context.effectPools[kTracerPool], origin + 2.5f * direction, hit.point, direction, 100f);
                // The state tests of a frame: alive, in play, target present, then the state's own.
                if (g.Health > 0 && g.IsInPlay() && g.target != null && g.state == GunnerEnemy.RunToCoverState)
                    g.TimeSinceLastSync();
            }
            PutTracersBack();
            return covered;
        }

        static bool Sees(Vector3 from, Vector3 to)
        {
            RaycastHit hit;
            if (!Physics.Raycast(from, to - from, out hit, (to - from).magnitude, kSightMask))
                return false;
            int layer = hit.collider.gameObject.layer;
            return layer == LayerNumbers.playerBodyLayer || layer == LayerNumbers.unitLayer;
        }

        // Both halves find covers for the same number of gunners, and every gunner finds one.
        public static int Covered()
        {
            int game = GameFrame(), plain = PlainLoop();
            return game * 100 + plain;
        }
    }
}
