using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The gunner's hit-scan shots: the spread by the distance to the hero, the damage, the tracer
    // (shown for a hit on the hero, none for a wall close to the muzzle) and its flight, the
    // shot's start on a model without a muzzle, and a summon's hit box in the line of fire.
    public static class GunnerShotsTests
    {
        sealed class Summon : ControlledUnit
        {
            public int taken;
            public override void TakeDamage(int damage) { taken += damage; }
        }

        // Where the last shot's ray crosses the plane z = the hero's, relative to the aim point.
        static Vector2 Offset(GunnerEnemy g, float z)
        {
            Ray r = g.probeRay;
            Vector3 at = r.origin + r.direction * ((z - r.origin.z) / r.direction.z);
            return new Vector2(at.x, at.y - 1.5f);
        }

        public static void AtTwoEveryShotIsNearAndAtFortyMostPassBeside()
        {
            GunnerRange.Run(range => {
                TrooperEnemy near = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 2f));
                for (int i = 0; i < 200; ++i)
                {
                    near.FireShot();
                    Vector2 o = Offset(near, 2f);
                    Assert.True(Mathf.Abs(o.x) <= 0.1001f && Mathf.Abs(o.y) <= 0.1001f, "at 2 within 0.1: " + o.x + ", " + o.y);
                }
                TrooperEnemy far = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 40f));
                int beside = 0, close = 0;
                for (int i = 0; i < 400; ++i)
                {
                    far.FireShot();
                    float x = Mathf.Abs(Offset(far, 40f).x);
                    if (x >= 0.4999f)
                        ++beside;
                    else if (x <= 0.1001f)
                        ++close;
                    else
                        Assert.True(false, "at 40 a shot is either near or at least 0.5 beside: " + x);
                }
                Assert.True(close > 0 && beside > 300, "at 40 about one in ten near: " + close + " near, " + beside + " beside");
            });
        }

        public static void AHitOnTheHeroShowsATracerAndANearWallNone()
        {
            GunnerRange.Run(range => {
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 2f));
                int before = range.Hero.Health;
                g.FireShot();
                Assert.Equal(before - g.paramC35, range.Hero.Health, "the hero takes one shot's damage");
                EnemyTracer t = range.ActiveTracer();
                Vector3 dir = g.probeRay.direction, from = g.MuzzlePosition;
                Assert.True(t != null && t.active, "a tracer flies");
                Assert.Near(0f, (t.startPoint - (from + 2.5f * dir)).magnitude, 1e-3f, "starting 2.5 out of the muzzle");
                Assert.Near(0f, (t.endPoint - (g.lastRayHit.point + 2.5f * dir)).magnitude, 1e-3f, "ending 2.5 past the hit");
                Assert.Equal(100f, t.speed, "at 100");
                t.Step(0.01f);
                Assert.True(t.active && t.gameObject.activeSelf, "still flying after a unit");
                t.Step(1f);
                Assert.True(!t.active && !t.gameObject.activeSelf, "hidden at its end, back to its pool");

                range.Wall(new Vector3(0f, 1.5f, 3f), new Vector3(4f, 3f, 0.2f));
                TrooperEnemy blocked = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 10f));
                for (int i = 0; i < 20; ++i)
                    blocked.FireShot();
                Assert.True(range.ActiveTracer() == null, "a wall 3 away shows no tracer");
            });
        }

        public static void AMissGoesTheFullLengthAndAModelWithoutMuzzleShootsFromItsEyes()
        {
            GunnerRange.Run(range => {
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 40f));
                range.Hero.gameObject.GetComponent<BoxCollider>().enabled = false;
                g.muzzle = null;
                g.FireShot();
                Assert.Near(1.6f, g.probeRay.origin.y, 1e-4f, "no muzzle: the root raised by the eye height");
                EnemyTracer t = range.ActiveTracer();
                Assert.True(t != null, "a miss shows a tracer");
                Assert.Near(100f, (t.endPoint - g.MuzzlePosition).magnitude, 1e-2f, "to 100 from the muzzle");
                g.muzzle = range.range.Make("Muzzle", new Vector3(0.3f, 1.3f, 0.5f)).transform;
                g.FireShot();
                Assert.True(Mathf.Abs(g.probeRay.origin.y - 1.3f) < 1e-4f && g.probeRay.origin.x == 0f, "the muzzle's height over the gunner's feet");
            });
        }

        // The hero's summon between the gunner and the hero: its hit box (a child of its model, on
        // the summon layer) stops every shot and the summon takes the damage, the hero none.
        public static void ASummonsHitBoxStopsTheShotAndTheSummonTakesIt()
        {
            GunnerRange.Run(range => {
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 6f));
                var summon = new Summon { unitId = 5 };
                GameObject model = range.range.Make(GameLiterals.LevelKinds.UnitKeyPrefix + 5, new Vector3(0f, 0f, 3f));
                summon.Bind(model);
                GameObject box = range.range.Box(SummonAlly.kHitBoxChild, new Vector3(0f, 1.5f, 3f), LayerNumbers.summonLayer);
                box.transform.localScale = new Vector3(4f, 3f, 0.5f);
                box.transform.parent = model.transform;
                range.Hero.TrackUnit(5, summon);
                EngineHost.RunFrame(0.02f);
                int health = range.Hero.Health;
                for (int i = 0; i < 10; ++i)
                    g.FireShot();
                Assert.True(g.lastRayHit.collider != null && g.lastRayHit.collider.gameObject == box, "the hit box stops the shot");
                Assert.Equal(10 * g.paramC35, summon.taken, "the summon takes each shot");
                Assert.Equal(health, range.Hero.Health, "the hero behind it none");
            });
        }
    }
}
