using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // An enemy that keeps the hits it takes.
    public class TargetEnemy : Enemy
    {
        public readonly List<HitReport> hits = new List<HitReport>();

        public override void TakeHit(HitReport report)
        {
            hits.Add(report);
        }
    }

    // A shooting range: a level context with its effect pools, a main camera at the origin looking
    // along +z, a local hero with a weapon mount holding the weapons, and target enemies whose
    // colliders sit under roots named as the level keys enemies. The player data's points (a
    // shot's energy) start at 100. Dispose puts everything back.
    public sealed class WeaponRange : System.IDisposable
    {
        public readonly LocalHero hero;
        public readonly PlayerData data;
        readonly int previousPoints;
        public readonly GameObject camera;
        public readonly LevelContext context;
        readonly LevelContext previousContext;
        readonly LocalHero previousHero;
        readonly List<GameObject> made = new List<GameObject>();

        public WeaponRange()
        {
            GameApp app = GameApp.Instance;
            previousContext = app.levelContext;
            context = new LevelContext();
            context.effectPools = new ObjectPool[LevelContext.kPoolCount];
            for (int i = 0; i < LevelContext.kPoolCount; ++i)
            {
                var pool = new ObjectPool();
                pool.Create("TestPool" + i, Resources.Load(GameLiterals.LevelKinds.PoolPrefabFolder + i), LevelContext.PoolSizes[i], LevelContext.PoolLifetimes[i]);
                made.Add(pool.root);
                context.effectPools[i] = pool;
            }
            app.levelContext = context;
            data = app.playerData;
            previousPoints = data.points;
            data.points = 100;

            hero = SkillFixture.Hero();
            GameObject body = Make("Hero", new Vector3(0f, 0f, 0f));
            Transform t = body.transform;
            foreach (string part in BonePaths.weaponMount.Split('/'))
            {
                var child = new GameObject(part);
                child.transform.parent = t;
                child.transform.localPosition = part == "Root" ? new Vector3(0.3f, 1.2f, 0.3f) : Vector3.zero;
                t = child.transform;
            }
            hero.Bind(body);
            WorldState world = app.GetWorldState();
            previousHero = world.LocalPlayer;
            world.LocalPlayer = hero;
            hero.worldState = world;

            camera = Make("Range Camera", new Vector3(0f, 1.5f, 0f));
            camera.tag = "MainCamera";
            camera.AddComponent<Camera>();
        }

        public GameObject Make(string name, Vector3 at)
        {
            var go = new GameObject(name);
            go.transform.position = at;
            made.Add(go);
            return go;
        }

        // A 1 m box on the layer at a point, under its own root.
        public GameObject Box(string name, Vector3 at, int layer)
        {
            GameObject box = GameObject.CreatePrimitive(PrimitiveType.Cube);
            box.name = name;
            box.layer = layer;
            box.transform.position = at;
            made.Add(box);
            return box;
        }

        // A registered target whose body (and weak point, when asked) stands at the point.
        public TargetEnemy Enemy(string name, Vector3 at, int layer = LayerNumbers.enemyBodyLayer)
        {
            GameObject root = Make(GameLiterals.LevelKinds.EnemyNamePrefix + name, at);
            GameObject box = GameObject.CreatePrimitive(PrimitiveType.Cube);
            box.name = "Body";
            box.layer = layer;
            box.transform.parent = root.transform;
            box.transform.localPosition = Vector3.zero;
            var enemy = new TargetEnemy { isActive = true };
            enemy.Bind(root);
            context.enemies.Add(root.name, enemy);
            return enemy;
        }

        // A weapon of the kind held by the hero, attached and in hand.
        public T Hold<T>(T weapon) where T : Weapon
        {
            weapon.Grade = 1;
            weapon.Attach(hero);
            hero.items.Add(weapon);
            hero.EquipWeapon(weapon);
            return weapon;
        }

        public void Dispose()
        {
            foreach (Weapon weapon in hero.items)
                if (weapon != null)
                    weapon.Destroy();
            foreach (GameObject go in made)
                if (go != null)
                    Object.DestroyImmediate(go, false);
            GameApp app = GameApp.Instance;
            app.levelContext = previousContext;
            app.GetWorldState().LocalPlayer = previousHero;
            data.points = previousPoints;
        }
    }
}
