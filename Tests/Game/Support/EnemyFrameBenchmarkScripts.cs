using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/EnemyFrameBenchmark.cpp: 50 chargers chasing the hero on
    // Area1's navigation mesh, one frame of their UpdateFrame, against the same distance, angle and
    // state tests and agent destinations in a plain loop over the same agents. The hero jumps to the
    // place of the field farthest from the chargers whenever one comes near, so the chase goes on.
    public static class EnemyFrameBenchmarkScripts
    {
        const int kChargers = 50;
        const int kRecord = 901;
        const float kFrame = 1f / 60f;
        const float kRunSpeed = 5f;
        const float kAttackRange = 2f;
        const float kChargeBandMin = 169f;
        const float kChargeBandMax = 196f;
        const float kTurnBack = 25f;
        static readonly Vector3[] s_Ends = {
            new Vector3(-22f, 0f, -22f), new Vector3(22f, 0f, 22f), new Vector3(4f, 0f, -24f), new Vector3(-22f, 0f, 22f),
        };

        static LocalHero s_Hero;
        static int s_End;
        static readonly ChargerEnemy[] s_Chargers = new ChargerEnemy[kChargers];
        static readonly Transform[] s_Bodies = new Transform[kChargers];
        static readonly NavMeshAgent[] s_Agents = new NavMeshAgent[kChargers];
        static readonly float[] s_Repath = new float[kChargers];
        static readonly float[] s_ChargeCheck = new float[kChargers];
        static readonly bool[] s_Chasing = new bool[kChargers];

        public static void MakeChargers()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.levelContext = new LevelContext();
            EnemyConfig record = EnemyFixture.Record(kRecord);
            record.value20 = 200;
            record.float16 = kRunSpeed;
            record.float21 = kAttackRange;
            GameConfig.Instance.enemiesById[kRecord] = record;
            s_Hero = SkillFixture.Hero();
            s_Hero.Bind(new GameObject("Hero"));
            s_Hero.transform.position = s_Ends[s_End];
            app.GetWorldState().LocalPlayer = s_Hero;
            var home = new GameObject("Home").AddComponent<EnemyGroupBase>();
            for (int i = 0; i < kChargers; ++i)
            {
                var e = new ChargerEnemy { configId = kRecord, level = 1, unitName = "enemy_bench_" + i };
                e.InitCombatDefaults();
                var body = new GameObject(e.unitName);
                body.transform.position = new Vector3(-13.5f + 3f * (i % 10), 0f, -1.5f + 1.5f * (i / 10));
                Figure(body);
                e.Bind(body);
                e.animation = body.GetComponent<Animation>();
                e.group = home;
                e.isActive = true;
                e.isAuthority = true;
                e.CreateNavAgent();
                s_Hero.AddEnemyTimer(e);
                e.SetTarget(s_Hero);
                e.EnterChase();
                s_Chargers[i] = e;
                s_Bodies[i] = body.transform;
                s_Agents[i] = e.navAgent;
                s_Chasing[i] = true;
            }
        }

        // The model's clips as the charger's bundle brings them, moving only a part of it.
        static void Figure(GameObject body)
        {
            var part = new GameObject("Part");
            part.transform.parent = body.transform;
            var clips = body.AddComponent<Animation>();
            foreach (string name in new[] { EnemyLiterals.IdleClip, EnemyLiterals.WalkClip, EnemyLiterals.RunClip, EnemyLiterals.AttackClip })
            {
                var clip = new AnimationClip();
                clip.SetCurve("Part", typeof(Transform), "m_LocalPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 0.1f));
                clips.AddClip(clip, name);
            }
        }

        // The hero goes to the place whose nearest charger is farthest once one is near him.
        static void TurnBack()
        {
            Vector3 hero = s_Hero.transform.position;
            for (int i = 0; i < kChargers; ++i)
                if ((s_Bodies[i].position - hero).sqrMagnitude < kTurnBack)
                {
                    float best = -1f;
                    for (int end = 0; end < s_Ends.Length; ++end)
                    {
                        float nearest = float.MaxValue;
                        for (int j = 0; j < kChargers; ++j)
                            nearest = Mathf.Min(nearest, (s_Bodies[j].position - s_Ends[end]).sqrMagnitude);
                        if (nearest > best)
                        {
                            best = nearest;
                            s_End = end;
                        }
                    }
                    s_Hero.transform.position = s_Ends[s_End];
                    return;
                }
        }

        public static int GameFrame()
        {
            for (int i = 0; i < kChargers; ++i)
                s_Chargers[i].UpdateFrame(kFrame);
            TurnBack();
            return s_End;
        }

        // The chase's tests on plain arrays: the target's distance against the reach and the charge
        // band, the angle to it, and a new destination on the chase's repath period.
        public static int PlainLoop()
        {
            Vector3 hero = s_Hero.transform.position;
            float now = Time.time;
            int near = 0;
            for (int i = 0; i < kChargers; ++i)
            {
                if (!s_Chasing[i])
                    continue;
                Transform body = s_Bodies[i];
                Vector3 to = hero - body.position;
                float s = to.sqrMagnitude;
                if (Vector3.Angle(body.forward, to) < 60f)
                    ++near;
                if (s < kAttackRange * kAttackRange)
                    ++near;
                else if (s > kChargeBandMin && s < kChargeBandMax && now - s_ChargeCheck[i] > 2f)
                    s_ChargeCheck[i] = now;
                if (now - s_Repath[i] > 6f / kRunSpeed)
                {
                    s_Repath[i] = now;
                    NavMeshAgent agent = s_Agents[i];
                    agent.Resume();
                    agent.SetDestination(hero);
                    agent.speed = kRunSpeed;
                }
            }
            TurnBack();
            return near;
        }

        // 100 times the chargers in the chase plus those of them that move: the frames measured are
        // chase frames. The path queue serves a few requests a frame, so a crowd this large has some
        // waiting for their paths at any time.
        public static int Chasing()
        {
            int chasing = 0, moving = 0;
            for (int i = 0; i < kChargers; ++i)
                if (s_Chargers[i].state == Enemy.ChaseState)
                {
                    ++chasing;
                    if (s_Agents[i].velocity.sqrMagnitude > 0.01f)
                        ++moving;
                }
            return chasing * 100 + moving;
        }
    }
}
