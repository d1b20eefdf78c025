using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Area1's mixed groups: the hero walks into the spawn zone, the trooper, brawler and charger
    // bundles load from their file URLs, the three spawn points put a trooper, a smasher and a
    // charger in play one per frame; each closes on the hero over the navigation mesh or (the
    // trooper) fires at him, and together they hurt him. The screenshot shows each kind in its
    // colour; hit, the trooper takes the pillar beside its spawn and fires from it. Killed, each
    // prints its reward and drops, the hero's experience and gold rise by the rewards, the bodies
    // are removed; 6 s after the hero leaves the zone nobody holds the bundles any more.
    [Scenario("EnemiesArea1")]
    public sealed class EnemiesArea1Scenario : Scenario
    {
        static readonly LitColour Charger = new LitColour(0.95f, 0.55f, 0.1f);
        static readonly LitColour Trooper = new LitColour(0.1f, 0.25f, 1f);
        static readonly LitColour Smasher = new LitColour(0.5f, 0.1f, 0.8f);
        static readonly string[] Bundles = { BundleNames.trooper, BundleNames.brawler, BundleNames.charger };
        static readonly Vector3 Inside = new Vector3(0f, 0f, 7f);
        static readonly Vector3 Outside = new Vector3(0f, 0f, -14f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return Area1Steps.Ready(driver);
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            BundleRegistry bundles = app.BundleRegistry;
            driver.Check(context.enemies.Count == 0 && System.Array.TrueForAll(Bundles, b => bundles.Find(b) == null), "no enemy bundle before the zone");

            hero.MoveTo(Inside);
            float walk = Time.time;
            while (!System.Array.TrueForAll(Bundles, b => bundles.Find(b) != null))
            {
                driver.Check(Time.time - walk < 20f, "the hero in the zone wants the three kinds' bundles: he stands at " + hero.Position);
                yield return null;
            }
            int before = 0;
            float start = Time.time;
            while (context.enemies.Count < 3)
            {
                driver.Check(Time.time - start < 10f, "three enemies in play within 10 s: " + context.enemies.Count);
                driver.Check(context.enemies.Count - before <= 1, "at most one enters play per frame");
                before = context.enemies.Count;
                yield return null;
            }
            foreach (string b in Bundles)
            {
                BundleEntry entry = bundles.Find(b);
                driver.Check(entry.bundle != null && entry.error == null, "the bundle loaded from " + GameLiterals.BundleUrl.Of(b));
            }
            var enemies = new List<Enemy>(context.enemies.Values);
            TrooperEnemy trooper = null;
            int smashers = 0, chargers = 0;
            foreach (Enemy e in enemies)
            {
                driver.Check(e.navAgent != null, e.unitName + " is on the navigation mesh");
                if (e is TrooperEnemy)
                    trooper = (TrooperEnemy)e;
                smashers += e is SmasherEnemy ? 1 : 0;
                chargers += e is ChargerEnemy ? 1 : 0;
            }
            driver.Check(trooper != null && smashers == 1 && chargers == 1, "a trooper, a smasher and a charger");

            // They notice the hero by his shot, which wakes every enemy within 30 m of him. From the
            // moment it notices him, a melee kind closes 5 m on him within 6 s; the trooper fires a
            // shot at him within 8 s (its tracer flies).
            Weapon weapon = hero.currentWeapon;
            driver.Check(weapon != null, "the hero holds a weapon");
            weapon.Shoot(Time.deltaTime);
            var noticedAt = new Dictionary<Enemy, float>();
            var startDistance = new Dictionary<Enemy, float>();
            var engaged = new HashSet<Enemy>();
            int health = hero.Health;
            bool shot = false;
            start = Time.time;
            while (engaged.Count < enemies.Count || hero.Health >= health || !shot)
            {
                driver.Check(Time.time - start < 25f, "every enemy engages the hero and they hurt him within 25 s: " + engaged.Count
                             + " engaged, health " + hero.Health + " of " + health);
                foreach (Enemy e in enemies)
                {
                    if (!noticedAt.ContainsKey(e))
                    {
                        if (e.state != Enemy.IdleState && e.state != Enemy.WanderState)
                        {
                            noticedAt[e] = Time.time;
                            startDistance[e] = e.DistanceTo(hero);
                        }
                        continue;
                    }
                    if (engaged.Contains(e))
                        continue;
                    float d = e.DistanceTo(hero);
                    if (e == trooper)
                    {
                        driver.Check(Time.time - noticedAt[e] <= 8f, "the trooper fires at the hero within 8 s of noticing him");
                        if (TracerFlies(context))
                            engaged.Add(e);
                    }
                    else
                    {
                        driver.Check(Time.time - noticedAt[e] <= 6f, e.unitName + " closes 5 m within 6 s: from " + startDistance[e] + " to " + d);
                        if (startDistance[e] - d >= 5f || d < 2.5f)
                            engaged.Add(e);
                    }
                }
                if (!shot && engaged.Count == enemies.Count && AllInView(enemies))
                {
                    shot = true;
                    ScreenshotCheck kinds = driver.Shot("enemies-kinds.png");
                    yield return kinds;
                    foreach (Enemy e in enemies)
                    {
                        LitColour colour = e == trooper ? Trooper : e is SmasherEnemy ? Smasher : Charger;
                        Rect around = Around(kinds, e);
                        int blobs = kinds.Blobs(around, colour, 24, 30).Count;
                        driver.Check(blobs >= 1, e.unitName + " (" + e.GetType().Name + ") in its colour about its place in view " + around);
                    }
                    continue;
                }
                yield return null;
            }

            // Hit, the trooper takes the pillar by its spawn and fires bursts from it.
            float hitAt = Time.time;
            bool fromCover = false;
            while (!fromCover)
            {
                driver.Check(Time.time - hitAt < 15f, "the hit trooper fires from its pillar within 15 s: " + StateName(trooper));
                if (trooper.cover == null && trooper.IsInPlay())
                    trooper.ReceiveHit(new HitReport { Amount = 1 });
                fromCover = trooper.state == GunnerEnemy.PillarBurstState && trooper.cover != null && trooper.cover.kind == 0;
                yield return null;
            }
            yield return driver.WaitFor(() => TracerFlies(context), 3, "the trooper's tracer from the pillar");

            // The driver's shots: the hero's weapon fires at each enemy's body from his eyes, a shot
            // a frame, until all are down.
            int exp = hero.gainedExperience, gold = app.playerData.GetGold();
            int expSum = 0, goldSum = 0;
            foreach (Enemy e in enemies)
            {
                expSum += e.expReward;
                goldSum += e.goldReward;
            }
            yield return ShootDown(driver, hero, weapon, enemies);
            yield return driver.WaitFor(() => enemies.TrueForAll(e => e.state == Enemy.DeadState || e.state == Enemy.RemovedState), 2, "all dead");
            foreach (Enemy e in enemies)
            {
                driver.Check(FlowLog.Contains("enemy " + e.unitName + " died: +" + e.expReward + " exp, +" + e.goldReward + " gold"), e.unitName + "'s reward line");
            }
            driver.Check(hero.gainedExperience - exp == expSum && app.playerData.GetGold() - gold == goldSum,
                         "experience +" + (hero.gainedExperience - exp) + " of " + expSum + ", gold +" + (app.playerData.GetGold() - gold) + " of " + goldSum);
            yield return driver.WaitFor(() => enemies.TrueForAll(e => HasDropLine(e)), 3, "every body's drop line");
            yield return driver.WaitFor(() => context.enemies.Count == 0, 10, "the bodies removed and unregistered");
            foreach (Enemy e in enemies)
                driver.Check(e.gameObject == null && !e.isActive, e.unitName + " despawned");

            var zone = GameObject.Find("SpawnZone").GetComponent<BundleZone>();
            hero.MoveTo(Outside);
            yield return driver.WaitFor(() => zone.releasePending, 20, "the hero out of the zone");
            float left = Time.time;
            yield return driver.WaitFor(() => System.Array.TrueForAll(Bundles, b => bundles.Find(b).refCount == 0), 7, "the bundles given back");
            driver.Check(Time.time - left > 5f, "only after the zone's 5 s: " + (Time.time - left));
        }

        // An enemy tracer of the sixth effect pool in flight.
        static bool TracerFlies(LevelContext context)
        {
            foreach (GameObject o in context.effectPools[5].objects)
            {
                EnemyTracer t = o != null && o.activeSelf ? o.GetComponent<EnemyTracer>() : null;
                if (t != null && t.active)
                    return true;
            }
            return false;
        }

        static bool AllInView(List<Enemy> enemies)
        {
            Camera camera = Camera.main;
            if (camera == null)
                return false;
            foreach (Enemy e in enemies)
            {
                if (e.transform == null)
                    return false;
                Vector3 v = camera.WorldToViewportPoint(e.transform.position + new Vector3(0f, 1f, 0f));
                if (v.z <= 0f || v.x < 0.05f || v.x > 0.95f || v.y < 0.05f || v.y > 0.95f)
                    return false;
            }
            return true;
        }

        // 80 pixels either side of the enemy's waist as the view shows it, in the shot's pixels.
        static Rect Around(ScreenshotCheck shot, Enemy e)
        {
            Vector3 p = Camera.main.WorldToScreenPoint(e.transform.position + new Vector3(0f, 1f, 0f));
            float sx = shot.Width / (float)Screen.width, sy = shot.Height / (float)Screen.height;
            return new Rect(p.x * sx - 80f, p.y * sy - 80f, 160f, 160f);
        }

        static string StateName(GunnerEnemy g)
        {
            var s = g.state as GunnerState;
            return s != null ? s.name : g.state != null ? g.state.GetType().Name : "none";
        }

        // The driver's shots: the weapon fires from the hero's eyes at the first enemy still in play,
        // a shot a frame, until none is; within 20 s.
        public static IEnumerator ShootDown(ScenarioDriver driver, LocalHero hero, Weapon weapon, List<Enemy> enemies)
        {
            float start = Time.time;
            while (!enemies.TrueForAll(e => !e.IsInPlay()))
            {
                driver.Check(Time.time - start < 20f, "the shots kill the enemies within 20 s");
                foreach (Enemy e in enemies)
                    if (e.IsInPlay())
                    {
                        Vector3 eye = hero.Position + new Vector3(0f, 1.5f, 0f);
                        Vector3 body = e.transform.position + new Vector3(0f, 0.9f, 0f);
                        weapon.CastShot(new Ray(eye, body - eye), body, false);
                        break;
                    }
                yield return null;
            }
        }

        static bool HasDropLine(Enemy e)
        {
            foreach (string line in FlowLog.Recent)
                if (line.StartsWith("drops: " + e.unitName + " kind "))
                    return true;
            return false;
        }
    }
}
