using System;
using TarneEngine;

namespace TarneGame.Tests
{
    // A range for the gunners: the weapons' range (level context with its effect pools, the local
    // hero) with the hero's body a 1 x 2 x 1 box on the player layer, a gunner table row, covers
    // with the cover tag and walls. Dispose puts everything back.
    public sealed class GunnerRange : IDisposable
    {
        // Near band 10, firing range 20, chase band 30, 5 a shot, 3 shots a burst, 2 bursts a
        // cover, searched within 30 and 2 s after a release, reposition walks of 3 s.
        public static EnemyConfig Record()
        {
            EnemyConfig r = EnemyFixture.Record(EnemyFixture.kRecord);
            r.value31 = 10;
            r.value32 = 20;
            r.value33 = 30;
            r.value35 = 5;
            r.float37 = 1f;
            r.float38 = 3f;
            r.value39 = 3;
            r.value49 = 30;
            r.float50 = 2f;
            r.value53 = 2;
            r.value20 = 100;
            return r;
        }

        // The body inside the range with the row registered.
        public static void Run(Action<GunnerRange> body)
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                using (var range = new GunnerRange())
                    body(range);
            }, Record()));
        }

        public readonly WeaponRange range;

        public GunnerRange()
        {
            range = new WeaponRange();
            GameObject body = range.hero.gameObject;
            body.layer = LayerNumbers.playerBodyLayer;
            var box = body.AddComponent<BoxCollider>();
            box.center = new Vector3(0f, 1f, 0f);
            box.size = new Vector3(1f, 2f, 1f);
            // Every shot that reaches him lands.
            range.hero.hitTimer.Start(0f, true);
        }

        public LocalHero Hero { get { return range.hero; } }

        // A gunner of the kind at `at` facing +z, the hero at `heroAt` its target, combat-ready.
        public T Gunner<T>(Vector3 at, Vector3 heroAt) where T : GunnerEnemy, new()
        {
            Hero.transform.position = heroAt;
            // Alive through any number of shots: a dead hero is no target.
            Hero.maxHealth = Hero.Health = 1000000;
            var g = EnemyFixture.Spawned<T>(at, at);
            g.localPlayer = Hero;
            g.SetTarget(Hero);
            g.ExitState();
            g.EnterCombatReady();
            return g;
        }

        public GameObject Wall(Vector3 centre, Vector3 size)
        {
            GameObject wall = range.Make("Wall", centre);
            wall.layer = LayerNumbers.obstacleLayer;
            wall.AddComponent<BoxCollider>().size = size;
            return wall;
        }

        // A cover object at `at` with the cover tag; its firing spot faces `facing`.
        public CoverPoint Cover(Vector3 at, int kind, Vector3 firing, Vector3 hidden, Vector3 facing)
        {
            GameObject go = range.Make("Cover", at);
            go.tag = GameLiterals.Tags.Cover;
            var c = go.AddComponent<CoverPoint>();
            c.kind = kind;
            c.firingSpot = range.Make("Firing", firing);
            c.firingSpot.transform.rotation = Quaternion.LookRotation(facing);
            c.hiddenSpot = range.Make("Hidden", hidden);
            return c;
        }

        // A pillar at `at` towards +z: hidden at `at` behind a 1 x 4 x 0.5 column a unit ahead, the
        // firing spot 1.5 to its right with a clear view ahead.
        public CoverPoint Pillar(Vector3 at)
        {
            Wall(at + new Vector3(0f, 2f, 1f), new Vector3(1f, 4f, 0.5f));
            return Cover(at, 0, at + new Vector3(1.5f, 0f, 0f), at, Vector3.forward);
        }

        // Index of the cover in the tag search, as every client finds it.
        public static int IndexOf(CoverPoint c)
        {
            GameObject[] all = GameObject.FindGameObjectsWithTag(GameLiterals.Tags.Cover);
            return Array.IndexOf(all, c.gameObject);
        }

        // The active objects of an effect pool.
        public int ActiveIn(int pool)
        {
            int n = 0;
            foreach (GameObject o in range.context.effectPools[pool].objects)
                if (o != null && o.activeSelf)
                    ++n;
            return n;
        }

        public EnemyTracer ActiveTracer()
        {
            foreach (GameObject o in range.context.effectPools[5].objects)
                if (o != null && o.activeSelf)
                    return o.GetComponent<EnemyTracer>();
            return null;
        }

        public void Dispose()
        {
            range.Dispose();
        }
    }
}
