using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The enemies' ordnance against the hero's 1 x 2 x 1 body on the player layer and ally units on
    // layer 18: direct hits and blasts by projectile kind, one hit however many colliders, cover on
    // layer 9, the fused shell's warnings, the patch's interval, the beam's length and probes.
    public static class OrdnanceTests
    {
        sealed class Ally : ControlledUnit
        {
            public int hits;
            public override void TakeDamage(int damage) { ++hits; }
        }

        static void Run(Action<GunnerRange> body)
        {
            GunnerRange.Run(range => {
                range.Hero.maxHealth = range.Hero.Health = 1000000;
                range.Hero.transform.position = Vector3.zero;
                EngineHost.RunFrame(0.02f);
                body(range);
            });
        }

        static Collider Body(GunnerRange range)
        {
            return range.Hero.gameObject.GetComponent<Collider>();
        }

        // The health the hero loses to the action.
        static int Loss(GunnerRange range, Action action)
        {
            int before = range.Hero.Health;
            action();
            return before - range.Hero.Health;
        }

        static T Make<T>(GunnerRange range, string name, Vector3 at) where T : MonoBehaviour
        {
            return range.range.Make(name, at).AddComponent<T>();
        }

        // An ally standing at `at`, its 1 x 2 x 1 body a child on the ally layer.
        static Ally AllyAt(GunnerRange range, int id, Vector3 at)
        {
            var ally = new Ally { unitId = id, unitName = "ally" + id };
            GameObject go = range.range.Make(ally.unitName, at);
            GameObject body = range.range.Box("Body", at + Vector3.up, Ordnance.AllyLayer);
            body.transform.localScale = new Vector3(1f, 2f, 1f);
            body.transform.parent = go.transform;
            ally.Bind(go);
            range.Hero.TrackUnit(id, ally);
            return ally;
        }

        static Collider BodyOf(Ally ally)
        {
            return ally.gameObject.GetComponentInChildren<Collider>();
        }

        public static void ProjectilesHitOrBlastByKindOnceAndCoverStopsTheBlast()
        {
            Run(range => {
                Collider body = Body(range);
                GameObject wall = range.Wall(new Vector3(0f, 1f, 2.5f), new Vector3(4f, 4f, 0.3f));
                Collider cover = wall.GetComponent<Collider>();
                Ally ally = AllyAt(range, 41, new Vector3(3f, 0f, 0f));
                EngineHost.RunFrame(0.02f);
                Func<int, int, int, Vector3, EnemyProjectile> shot = (kind, hit, blast, at) => {
                    var p = Make<EnemyProjectile>(range, "Shot", at);
                    p.kind = kind;
                    p.hitDamage = hit;
                    p.blastDamage = blast;
                    return p;
                };
                int direct = Loss(range, () => shot(0, 7, 50, new Vector3(0f, 1f, -1f)).OnContact(body));
                Assert.True(direct > 0, "kind 0 hits directly");
                Assert.Equal(0, Loss(range, () => shot(0, 7, 50, new Vector3(0f, 1f, -1f)).OnContact(cover)), "kind 0 never makes a blast");
                Assert.Equal(0, Loss(range, () => shot(2, 50, 0, new Vector3(0f, 1f, -1f)).OnContact(body)), "kind 2 never hurts by contact");
                Assert.Equal(direct, Loss(range, () => shot(2, 50, 7, new Vector3(0f, 1f, -1f)).OnContact(body)), "kind 2's blast");
                Assert.Equal(0, Loss(range, () => shot(2, 0, 7, new Vector3(0f, 1f, 5f)).OnContact(cover)), "the blast behind the wall: shielded");
                Assert.Equal(direct, Loss(range, () => shot(1, 7, 0, new Vector3(0f, 1f, -1f)).OnContact(body)), "kind 1: the direct hit with a blast of 0");
                EnemyProjectile twice = shot(0, 7, 0, new Vector3(0f, 1f, -1f));
                Assert.Equal(direct, Loss(range, () => { twice.OnContact(body); twice.OnContact(cover); }), "two colliders in one frame: one hit");
                GameObject enemy = range.range.Box("EnemyBody", new Vector3(0f, 1f, -1f), LayerNumbers.enemyBodyLayer);
                EnemyProjectile fired = shot(1, 7, 7, new Vector3(0f, 1f, -1f));
                fired.OnContact(enemy.GetComponent<Collider>());
                Assert.True(!fired.hasHit, "an enemy's body is no contact");

                ally.hits = 0;
                shot(0, 7, 0, new Vector3(3f, 1f, -1f)).OnContact(BodyOf(ally));
                Assert.Equal(1, ally.hits, "an ally: the direct hit");
                shot(2, 0, 7, new Vector3(3f, 1f, -1f)).OnContact(BodyOf(ally));
                Assert.Equal(2, ally.hits, "an ally: the blast");
            });
        }

        public static void AShotThatTouchesNothingIsGoneAfterTenSecondsOrFarBelow()
        {
            Run(range => {
                var late = Make<EnemyProjectile>(range, "Late", new Vector3(0f, 5f, 40f));
                var low = Make<EnemyProjectile>(range, "Low", new Vector3(0f, -80f, 40f));
                var rocket = Make<EnemyRocket>(range, "Rocket", new Vector3(0f, 5f, 60f));
                EngineHost.RunFrame(0.1f);
                EngineHost.RunFrame(0.1f);
                Assert.True(low == null && late != null && rocket != null, "below -75: gone at once; the others fly on");
                late.startTime = rocket.startTime = Time.time - 10.5f;
                EngineHost.RunFrame(0.1f);
                EngineHost.RunFrame(0.1f);
                Assert.True(late == null && rocket == null, "10 s in flight without a contact: gone");
            });
        }

        public static void TheShellWarnsThreeTimesThenBurstsAndArmsAtOnce()
        {
            Run(range => {
                GameObject go = range.range.Make("Shell", new Vector3(0f, 1f, 2f));
                var marker = range.range.Make("Marker", go.transform.position);
                marker.transform.parent = go.transform;
                marker.SetActive(false);
                var collider = go.AddComponent<BoxCollider>();
                collider.enabled = false;
                var shell = go.AddComponent<FusedShell>();
                shell.fuse = 3f;
                shell.armDelay = 0f;
                shell.blastRadius = 5f;
                shell.damage = 9;
                EngineHost.RunFrame(0.25f);
                EngineHost.RunFrame(0.25f);
                Assert.True(collider.enabled && shell.isArmed, "arm delay 0: armed in its first frames");
                Assert.True(marker.activeSelf && shell.warningLevel == 1, "the marker and the first warning from the start");
                var levels = new int[4];
                int health = range.Hero.Health;
                for (int i = 0; i < 14 && go != null; ++i)
                {
                    EngineHost.RunFrame(0.25f);
                    if (go != null)
                        levels[(int)((Time.time - shell.startTime) / 1f) % 4] = shell.warningLevel;
                }
                Assert.Equal("1 2 3", levels[0] + " " + levels[1] + " " + levels[2], "the warnings change at 1 s and 2 s");
                Assert.True(go == null && range.Hero.Health < health, "burst after 3 s, hurting the hero 1 m off");
            });
        }

        public static void APatchHitsOncePerIntervalAndAllAlliesTogether()
        {
            Run(range => {
                var patch = Make<GroundHazard>(range, "Patch", Vector3.zero);
                patch.hitInterval = 1f;
                patch.damage = 5;
                patch.startScale = patch.maxScale = 3f;
                patch.lifetime = 100f;
                Ally a = AllyAt(range, 51, new Vector3(1f, 0f, 0f));
                Ally b = AllyAt(range, 52, new Vector3(-1f, 0f, 0f));
                EngineHost.RunFrame(0.05f);
                int health = range.Hero.Health;
                int perHit = Loss(range, () => patch.OnContact(Body(range)));
                Assert.True(perHit > 0, "the first contact hits at once");
                // Contact every 0.1 s for 2.3 s: hits at the start and once past each second.
                float start = Time.time;
                while (true)
                {
                    patch.OnContact(BodyOf(a));
                    patch.OnContact(BodyOf(b));
                    if (Time.time - start > 2.3f)
                        break;
                    EngineHost.RunFrame(0.1f);
                    patch.OnContact(Body(range));
                }
                Assert.Equal(3 * perHit, health - range.Hero.Health, "the player: three hits in 2.3 s");
                Assert.Equal(3, a.hits + b.hits, "the allies share one interval");
            });
        }

        public static void TheBeamKeepsItsLengthAndFiveCoveredProbesShieldThePlayer()
        {
            Run(range => {
                GameObject far = range.Wall(new Vector3(0f, 1f, 20f), new Vector3(6f, 6f, 1f));
                var beam = Make<DamageBeam>(range, "Beam", new Vector3(0f, 1.2f, -6f));
                beam.owner = EnemyFixture.Spawned<Enemy>(new Vector3(0f, 0f, -8f), Vector3.zero);
                beam.damage = 5;
                EngineHost.RunFrame(0.05f);
                beam.Step();
                float length = beam.transform.localScale.z;
                Assert.Near((25.5f + 0.1f) / 10f, length, 0.01f, "sized to the wall 25.5 m ahead");
                TarneEngine.Object.Destroy(far);
                EngineHost.RunFrame(0.05f);
                beam.Step();
                Assert.Near(length, beam.transform.localScale.z, 1e-5f, "nothing hit: the last length kept");

                // The beam's prefab: its ray and its trigger reach just past the wall it is sized to.
                GameObject near = range.Wall(new Vector3(3f, 1f, 10f), new Vector3(2f, 6f, 1f));
                var drawn = (GameObject)TarneEngine.Object.Instantiate(Resources.Load("Projectiles/DamageBeam"), new Vector3(3f, 1.2f, -6f), Quaternion.identity);
                EngineHost.RunFrame(0.05f);
                drawn.GetComponent<DamageBeam>().Step();
                Transform ray = drawn.transform.Find("Ray");
                var trigger = (BoxCollider)drawn.GetComponent<Collider>();
                float rayEnd = ray.position.z + ray.lossyScale.z / 2f;
                float triggerEnd = drawn.transform.TransformPoint(trigger.center + new Vector3(0f, 0f, trigger.size.z / 2f)).z;
                Assert.True(Mathf.Abs(rayEnd - 9.6f) < 0.05f && Mathf.Abs(triggerEnd - 9.6f) < 0.05f,
                            "the ray ends at " + rayEnd + ", the trigger at " + triggerEnd + ": the wall's face is at 9.5");
                TarneEngine.Object.Destroy(drawn);
                TarneEngine.Object.Destroy(near);
                EngineHost.RunFrame(0.05f);

                int open = Loss(range, () => beam.OnContact(Body(range)));
                Assert.True(open > 0, "in clear view: hurt");
                Assert.Equal(0, Loss(range, () => beam.OnContact(Body(range))), "not again within 0.3 s");
                range.Wall(new Vector3(0f, 1.5f, -1f), new Vector3(4f, 3.5f, 0.3f));
                EngineHost.RunFrame(0.35f);
                Assert.Equal(0, Loss(range, () => beam.OnContact(Body(range))), "every probe behind cover: unhurt");
                beam.owner = null;
                Assert.Equal(0, Loss(range, () => beam.OnContact(Body(range))), "without an owner: nobody");
            });
        }
    }
}
