using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/SummonFrameBenchmark.cpp: 30 summons of the three
    // kinds owned by the hero beside a row of 30 enemies, one frame of their UpdateFrame, against
    // 60 objects moved by a velocity each.
    public static class SummonFrameBenchmarkScripts
    {
        const float kFrame = 1f / 60f;

        // An enemy that takes the shots without dying, so the bursts go on.
        sealed class Dummy : Enemy
        {
            public override void TakeHit(HitReport hit)
            {
            }
        }

        static SummonedUnit[] s_Summons;
        static Transform[] s_Movers;
        static Vector3[] s_Velocities;

        public static void MakeEnemies(int count)
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.levelContext = new LevelContext();
            LocalHero hero = SkillFixture.Hero();
            hero.Bind(new GameObject("Hero"));
            app.GetWorldState().LocalPlayer = hero;
            for (int i = 0; i < count; ++i)
            {
                var root = new GameObject(GameLiterals.LevelKinds.EnemyNamePrefix + "bench" + i);
                root.transform.position = new Vector3(-15f + i, 0.5f, 12f);
                GameObject body = GameObject.CreatePrimitive(PrimitiveType.Cube);
                body.layer = LayerNumbers.enemyBodyLayer;
                body.transform.parent = root.transform;
                body.transform.localPosition = Vector3.zero;
                var enemy = new Dummy { isActive = true };
                enemy.Bind(root);
                app.levelContext.enemies.Add(root.name, enemy);
            }
        }

        // Ranged and support summons in a row before the hero, all within the support's heal reach
        // (10 m), the traps far behind him. The hero wears the aura the support summons place: in
        // play the effect library makes it from the content's prefab, which no benchmark loads, and
        // without it every support summon would ask the library again each frame.
        public static void MakeSummons(int perKind)
        {
            GameApp app = GameApp.Instance;
            LocalHero hero = app.GetWorldState().LocalPlayer;
            hero.auraEffect = new GameObject("Aura");
            hero.auraEffect.transform.parent = hero.transform;
            hero.auraKept = false;
            s_Summons = new SummonedUnit[3 * perKind];
            for (int i = 0; i < s_Summons.Length; ++i)
            {
                int kind = i / perKind;
                SummonAlly summon = SummonSkill.Create((byte)kind);
                summon.isLocal = true;
                summon.level = 1;
                summon.lifetime = 1e9f;
                summon.maxHealth = summon.maxValue = 200;
                summon.Health = summon.ValuePool = 200;
                summon.valueRegen = 20;
                summon.SetOwner(hero);
                summon.levelContext = app.levelContext;
                summon.summonIndex = (byte)i;
                summon.objectName = GameLiterals.LevelKinds.UnitKeyPrefix + i;
                var model = new GameObject(summon.objectName);
                model.transform.position = new Vector3(-9f + 2f * (i % perKind), 0f, kind == 2 ? -40f : 2f * kind);
                summon.Bind(model);
                summon.spawnTime = Time.time;
                summon.regenDelayTimer.Start(5f, true);
                summon.EnterSpawnState();
                s_Summons[i] = summon;
            }
        }

        public static int SummonFrame()
        {
            SummonedUnit[] summons = s_Summons;
            for (int i = 0; i < summons.Length; ++i)
                summons[i].UpdateFrame(kFrame);
            return summons.Length;
        }

        // The ranged summons that hold a target: the frames measured are the fighting ones.
        public static int Fighting()
        {
            int n = 0;
            foreach (SummonedUnit summon in s_Summons)
            {
                var ranged = summon as RangedSummon;
                if (ranged != null && ranged.target != null)
                    ++n;
            }
            return n;
        }

        public static void MakeMovers(int count)
        {
            s_Movers = new Transform[count];
            s_Velocities = new Vector3[count];
            for (int i = 0; i < count; ++i)
            {
                s_Movers[i] = new GameObject("Mover" + i).transform;
                s_Velocities[i] = new Vector3(0.01f * (i % 7), 0f, 0.01f * (i % 5));
            }
        }

        public static int MoveFrame()
        {
            Transform[] movers = s_Movers;
            for (int i = 0; i < movers.Length; ++i)
                movers[i].position = movers[i].position + s_Velocities[i] * kFrame;
            return movers.Length;
        }
    }
}
