using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The kind showcase in Arena: each kind 0-12 in turn comes against the hero and shows its
    // signature states within 20 s (a trooper a burst and, hit, a cover state, the grenadier a
    // salvo, the drone a chase over its flight surface, a rocket salvo and, hit, a side-step, the
    // smasher a slam or chop, the berserker a spin or overhead, the knight its guard once hit, the
    // charging kind a charge, the shooting kind a shot, the dashing kind a dash), then dies to the
    // driver's shots. The drone's turn is photographed: its colour above the horizon.
    [Scenario("EnemyKinds")]
    public sealed class EnemyKindsScenario : Scenario
    {
        static readonly LitColour Drone = new LitColour(0.95f, 0.95f, 0.95f);
        const float kTurn = 20f;

        // Per kind, the sets of states of which one each must show.
        static readonly string[][][] Signatures = {
            new[] { new[] { "ChargeState", "AttackState" } },
            new[] { new[] { "EnemyKindLState3" } },
            Burst(), Burst(), Burst(), Burst(),
            // The brawlers draw their heavy attack one time in five: either of their own two shows.
            new[] { new[] { "SlamState", "ChopState" } },
            new[] { new[] { "SpinState", "OverheadState" } },
            new[] { new[] { "EnemyKindMState3" } },
            new[] { new[] { "GuardState" } },
            new[] { new[] { "EnemyKindNState2", "EnemyKindNState3", "EnemyKindNState4", "EnemyKindNState5" } },
            new[] { new[] { "GrenadeSalvoState" } },
            // The drone closes in on its flight surface, fires, and side-steps once hit.
            new[] { new[] { "ChaseState" }, new[] { "RocketSalvoState" }, new[] { "RepositionState" } },
        };

        // A trooper: a burst, and a cover state once hit.
        static string[][] Burst()
        {
            return new[] {
                new[] { "GunnerFireFromOpenState", "GunnerPillarBurstState", "GunnerStandBurstState", "GunnerPeekBurstState" },
                new[] { "GunnerRunToCoverState", "GunnerMoveToFiringSpotState", "GunnerWaitBehindPillarState", "GunnerStepOutState",
                        "GunnerPillarBurstState", "GunnerHoldCoverState" },
            };
        }

        static bool Shows(List<string> states, string[][] signature)
        {
            foreach (string[] anyOf in signature)
            {
                bool found = false;
                foreach (string s in anyOf)
                    found |= states.Contains(s);
                if (!found)
                    return false;
            }
            return true;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Arena" && app.levelContext != null, 5, "Arena");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "Arena's controller ready");
            LocalHero hero = app.worldState.LocalPlayer;
            // Alive through every kind's attacks.
            hero.maxHealth = hero.Health = 1000000;
            var showcase = new GameObject("KindShowcase").AddComponent<KindShowcase>();
            Weapon weapon = hero.currentWeapon;
            driver.Check(weapon != null, "the hero holds a weapon");
            bool photographed = false;
            for (int k = 0; k < KindShowcase.KindCount; ++k)
            {
                int kind = k;
                string name = ((EnemyType)kind).ToString();
                yield return driver.WaitFor(() => showcase.kind == kind && showcase.spawned, 20, "kind " + name + " in play");
                Enemy e = showcase.current;
                float start = Time.time, hitAt = Time.time;
                while (!Shows(showcase.states, Signatures[kind]))
                {
                    driver.Check(Time.time - start < kTurn && e.IsInPlay(), "kind " + name + " shows its pattern within " + kTurn + " s: "
                                 + string.Join(" ", showcase.states.ToArray()));
                    // The knight guards two times in five on the decision after a hit taken waiting or
                    // chasing: a light one then, now and again, and its counter kept ready so that
                    // every such decision draws.
                    // Hit after its first burst, a trooper runs for the pillar near it.
                    var gunner = e as GunnerEnemy;
                    if (gunner != null && gunner.cover == null && showcase.states.Contains("GunnerFireFromOpenState") && Time.time - hitAt > 0.5f)
                    {
                        hitAt = Time.time;
                        e.ReceiveHit(new HitReport { Amount = 8 });
                    }
                    // Hit while waiting after an attack, the drone side-steps on its next decision.
                    var drone = e as DroneEnemy;
                    if (drone != null && !drone.wasHit && e.state == Enemy.CombatReadyState && Time.time - hitAt > 0.5f
                        && (showcase.states.Contains("RocketSalvoState") || showcase.states.Contains("GunBurstState")))
                    {
                        hitAt = Time.time;
                        e.ReceiveHit(new HitReport { Amount = 1 });
                    }
                    // Its row draws a burst or a salvo evenly: once a burst has shown, the next
                    // attack is the salvo, so that a run of bursts (six in a row one run in 64)
                    // cannot use up its turn.
                    if (drone != null && drone.paramC34 > 0 && showcase.states.Contains("GunBurstState"))
                        drone.paramC34 = 0;
                    // The grenadier's draw likewise: once its burst has shown, the grenade salvo.
                    var grenadier = e as GrenadierEnemy;
                    if (grenadier != null && grenadier.paramC34 > 0 && showcase.states.Contains("GunBurstState"))
                        grenadier.paramC34 = 0;
                    // A brawler's draw gives its plain swing two times in five: once a swing has shown,
                    // the draws go to its own two attacks, so that a run of swings cannot use up its turn.
                    var brawler = e as BrawlerEnemy;
                    if (brawler != null && brawler.swingChance > 0 && showcase.states.Contains("AttackState"))
                        brawler.swingChance = 0;
                    var knight = e as KnightEnemy;
                    if (knight != null && Time.time - hitAt > 0.25f && (e.state == Enemy.CombatReadyState || e.state == Enemy.ChaseState))
                    {
                        hitAt = Time.time;
                        e.ReceiveHit(new HitReport { Amount = 1 });
                        knight.counterCooldown.Start(5f, true);
                    }
                    if (kind == (int)EnemyType.Drone && !photographed && e.transform != null && InView(e))
                    {
                        photographed = true;
                        ScreenshotCheck shot = driver.Shot("arena-kinds.png");
                        yield return shot;
                        Vector3 p = Camera.main.WorldToScreenPoint(e.GetEffectAnchorPosition());
                        Vector3 horizon = Camera.main.WorldToScreenPoint(Camera.main.transform.position + 1000f * Flat(Camera.main.transform.forward));
                        float sy = shot.Height / (float)Screen.height;
                        driver.Check(p.y > horizon.y, "the drone flies above the horizon: " + p.y + " over " + horizon.y);
                        var above = new Rect(0f, horizon.y * sy, shot.Width, shot.Height - horizon.y * sy);
                        driver.Check(shot.Blobs(above, Drone, 24, 20).Count >= 1, "the drone's colour above the horizon line");
                        continue;
                    }
                    yield return null;
                }
                start = Time.time;
                while (e.IsInPlay())
                {
                    driver.Check(Time.time - start < 15f, "the shots kill the " + name + " within 15 s");
                    Vector3 eye = hero.Position + new Vector3(0f, 1.5f, 0f);
                    Vector3 body = e.GetEffectAnchorPosition();
                    weapon.CastShot(new Ray(eye, body - eye), body, false);
                    yield return null;
                }
                driver.Check(FlowLog.Contains("enemy " + e.unitName + " died: +" + e.expReward + " exp, +" + e.goldReward + " gold"), name + "'s death line");
            }
            driver.Check(photographed, "the drone was photographed");
            yield return driver.WaitFor(() => showcase.Done, 20, "every kind had its turn");
        }

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v.normalized;
        }

        static bool InView(Enemy e)
        {
            Vector3 v = Camera.main.WorldToViewportPoint(e.transform.position);
            return v.z > 0f && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f;
        }
    }
}
