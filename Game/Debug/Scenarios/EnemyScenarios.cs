using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Area1's chargers: the hero walks into the spawn zone, the charger bundle loads from its file
    // URL, the three spawn points put their chargers in play one per frame, each runs at the hero
    // over the navigation mesh and hurts him; killed, each prints its reward and drops, the hero's
    // experience and gold rise by the rewards, the bodies are removed; 6 s after the hero leaves the
    // zone nobody holds the bundle any more.
    [Scenario("EnemiesArea1")]
    public sealed class EnemiesArea1Scenario : Scenario
    {
        static readonly Color Charger = new Color(0.95f, 0.55f, 0.1f);
        static readonly Vector3 Inside = new Vector3(0f, 0f, 14f);
        static readonly Vector3 Outside = new Vector3(0f, 0f, -14f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null, 5, "Area1");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "Area1's controller ready");
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            BundleRegistry bundles = app.BundleRegistry;
            driver.Check(context.enemies.Count == 0 && bundles.Find(BundleNames.charger) == null, "no charger before the zone");

            hero.MoveTo(Inside);
            float walk = Time.time;
            while (bundles.Find(BundleNames.charger) == null)
            {
                driver.Check(Time.time - walk < 20f, "the hero in the zone wants the charger bundle: he stands at " + hero.Position);
                yield return null;
            }
            BundleEntry entry = bundles.Find(BundleNames.charger);
            int before = 0;
            float start = Time.time;
            while (context.enemies.Count < 3)
            {
                driver.Check(Time.time - start < 10f, "three chargers in play within 10 s: " + context.enemies.Count);
                driver.Check(context.enemies.Count - before <= 1, "at most one enters play per frame");
                before = context.enemies.Count;
                yield return null;
            }
            driver.Check(entry.bundle != null && entry.error == null, "the bundle loaded from " + GameLiterals.BundleUrl.Of(BundleNames.charger));
            var chargers = new List<Enemy>(context.enemies.Values);
            var startDistance = new Dictionary<Enemy, float>();
            foreach (Enemy e in chargers)
                driver.Check(e is ChargerEnemy && e.navAgent != null, e.unitName + " is a charger on the navigation mesh");
            // They come out facing away from the zone's entrance and notice the hero by sight only
            // when their wander happens to turn them his way: his shot wakes every enemy within 30 m
            // of him, as a player's first shot does. Each charger, from the moment it notices the
            // hero, closes 5 m on him within 5 s.
            Weapon weapon = hero.currentWeapon;
            driver.Check(weapon != null, "the hero holds a weapon");
            weapon.Shoot(Time.deltaTime);
            var noticedAt = new Dictionary<Enemy, float>();
            int health = hero.Health;
            bool shot = false;
            start = Time.time;
            var closed = new HashSet<Enemy>();
            while (closed.Count < chargers.Count || hero.Health >= health)
            {
                driver.Check(Time.time - start < 20f, "all chargers close on the hero and hurt him within 20 s: " + closed.Count + " closed, health " + hero.Health);
                foreach (Enemy e in chargers)
                {
                    float d = e.DistanceTo(hero);
                    if (!noticedAt.ContainsKey(e))
                    {
                        if (e.state != Enemy.IdleState && e.state != Enemy.WanderState)
                        {
                            noticedAt[e] = Time.time;
                            startDistance[e] = d;
                        }
                        continue;
                    }
                    if (closed.Contains(e))
                        continue;
                    driver.Check(Time.time - noticedAt[e] <= 5f, e.unitName + " closes 5 m within 5 s: from " + startDistance[e] + " to " + d);
                    if (startDistance[e] - d >= 5f || d < 2.5f)
                        closed.Add(e);
                }
                if (!shot && closed.Count >= 2)
                {
                    shot = true;
                    ScreenshotCheck chase = driver.Shot("enemies-chase.png");
                    yield return chase;
                    List<ScreenshotBlob> seen = chase.Blobs(new Rect(0, 0, chase.Width, chase.Height / 2), Charger, 24, 40);
                    driver.Check(seen.Count >= 2, "two chargers in the lower half of the view: " + seen.Count);
                    continue;
                }
                yield return null;
            }

            // The driver's shots: the hero's weapon fires at each charger's body from his eyes, a
            // shot a frame, until all are down.
            int exp = hero.gainedExperience, gold = app.playerData.GetGold();
            int expSum = 0, goldSum = 0;
            foreach (Enemy e in chargers)
            {
                expSum += e.expReward;
                goldSum += e.goldReward;
            }
            start = Time.time;
            while (!chargers.TrueForAll(e => !e.IsInPlay()))
            {
                driver.Check(Time.time - start < 20f, "the shots kill the chargers within 20 s");
                foreach (Enemy e in chargers)
                    if (e.IsInPlay())
                    {
                        Vector3 eye = hero.Position + new Vector3(0f, 1.5f, 0f);
                        Vector3 body = e.transform.position + new Vector3(0f, 0.9f, 0f);
                        weapon.CastShot(new Ray(eye, body - eye), body, false);
                        break;
                    }
                yield return null;
            }
            yield return driver.WaitFor(() => chargers.TrueForAll(e => e.state == Enemy.DeadState || e.state == Enemy.RemovedState), 2, "all dead");
            foreach (Enemy e in chargers)
            {
                driver.Check(FlowLog.Contains("enemy " + e.unitName + " died: +" + e.expReward + " exp, +" + e.goldReward + " gold"), e.unitName + "'s reward line");
            }
            driver.Check(hero.gainedExperience - exp == expSum && app.playerData.GetGold() - gold == goldSum,
                         "experience +" + (hero.gainedExperience - exp) + " of " + expSum + ", gold +" + (app.playerData.GetGold() - gold) + " of " + goldSum);
            yield return driver.WaitFor(() => chargers.TrueForAll(e => HasDropLine(e)), 3, "every body's drop line");
            yield return driver.WaitFor(() => context.enemies.Count == 0, 10, "the bodies removed and unregistered");
            foreach (Enemy e in chargers)
                driver.Check(e.gameObject == null && !e.isActive, e.unitName + " despawned");

            var zone = GameObject.Find("SpawnZone").GetComponent<BundleZone>();
            hero.MoveTo(Outside);
            yield return driver.WaitFor(() => zone.releasePending, 20, "the hero out of the zone");
            float left = Time.time;
            yield return driver.WaitFor(() => entry.refCount == 0, 7, "the bundle given back");
            driver.Check(Time.time - left > 5f, "only after the zone's 5 s: " + (Time.time - left));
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
