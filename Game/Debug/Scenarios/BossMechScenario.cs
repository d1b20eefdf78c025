using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // BossYard: the mech (and the gunner boss, which shares its encounter) comes in play as the
    // hero walks into the yard and waits dormant under it. The hero walks on into the encounter's
    // trigger; the director locks him, reveals the mech, which rises 12 units with the
    // two tagged rocks while the intro camera looks on, then releases him and starts the fight. The
    // driver's hits take it down in steps of 7 %: below 80, 60, 40 and 20 % of its health it answers
    // each step with its triple beam (leaping home first when away), the last one turning it
    // berserk, after which it fires nothing but beams. During one beam the hero stands in the first
    // beam's line and is hurt by it (shot). Killed, it falls, burns, blasts and is removed, and the
    // yard opens. The hero is otherwise kept at full health; the fight's game time runs 2.5 times
    // faster. The gunner boss, fighting beside it, is felled by the driver's hits at the end: the
    // yard opens once both are dead.
    [Scenario("BossMech")]
    public sealed class BossMechScenario : Scenario
    {
        // On the way from the start (z = -45) to the mech (z = 0): the yard's bundle zone begins at
        // z = -40, the encounter's trigger spans -22 to -18 (the hero stops 2 short of a walk's end).
        static readonly Vector3 InZone = new Vector3(0f, 0f, -23f);
        static readonly Vector3 InTrigger = new Vector3(0f, 0f, -17f);
        static readonly Vector3 FightSpot = new Vector3(6f, 0f, -16f);
        const float kHitShare = 0.07f;
        const float kHitInterval = 2.5f;
        const float kFightPace = 2.5f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "BossYard" && app.levelContext != null, 5, "BossYard");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "the yard's controller ready");
            LocalHero hero = app.worldState.LocalPlayer;

            hero.MoveTo(InZone);
            MechBoss boss = null;
            yield return driver.WaitFor(() => (boss = BossScenarioSteps.Find<MechBoss>(app.levelContext, false)) != null, 20, "the mech in play: the hero at " + hero.Position);
            yield return driver.WaitFor(() => boss.state == BossEnemy.DormantState, 5, "the mech dormant: " + boss.state);
            driver.Check(!boss.incomplete && boss.transform.position.y < -9000f, "whole, dormant under the yard: " + boss.transform.position);
            GameObject[] rocks = GameObject.FindGameObjectsWithTag(MechLiterals.RiseTag);
            driver.Check(rocks.Length == 2, "two rocks tagged to rise: " + rocks.Length);
            var places = new Vector3[rocks.Length];
            for (int i = 0; i < rocks.Length; ++i)
                places[i] = rocks[i].transform.position;
            EncounterDirector director = EncounterDirector.Current;

            hero.MoveTo(InTrigger);
            yield return driver.WaitFor(() => app.worldState.EncounterPhase == 1, 20, "the encounter begins: the hero at " + hero.Position);
            yield return driver.WaitFor(() => boss.state == MechBoss.RiseState, 5, "revealed, rising: " + boss.state);
            driver.Check(hero.controller == null || hero.controller.paused, "the hero's controls are locked");
            driver.Check(director.introCamera != null && director.introCamera.enabled, "through the intro camera");
            float rising = Time.time;
            yield return driver.WaitFor(() => Time.time - rising >= 1f, 3, "a second of the rise");
            Vector3 home = boss.homePosition;
            float below = home.y - boss.transform.position.y;
            driver.Check(below > 7f && below < 10f, "a second into the rise, " + below + " under its home");
            for (int i = 0; i < rocks.Length; ++i)
                driver.Check(Mathf.Abs(places[i].y - rocks[i].transform.position.y - below) < 0.1f, rocks[i].name + " rises with it");
            yield return driver.WaitFor(() => boss.hasRisen, 5, "the rise ends");
            for (int i = 0; i < rocks.Length; ++i)
                driver.Check(rocks[i].transform.position == places[i], rocks[i].name + " back in its place");
            yield return driver.WaitFor(() => director.current == EncounterDirector.FightState, 10, "released: the fight");
            yield return driver.WaitFor(() => boss.state != MechBoss.RiseState, 5, "the rise's hold ends: " + boss.state);
            driver.Check(hero.controller == null || !hero.controller.paused, "the controls back");

            var seen = new HashSet<string>();
            var beamsAt = new List<int>();
            bool phaseSeen = false, beamHurt = false, shot = false;
            EnemyState last = null;
            float start = Time.time, lastHit = Time.time;
            hero.MoveTo(FightSpot);
            // The fight's game time runs faster; the beam the hero stands in at the normal pace.
            Time.timeScale = kFightPace;
            while (boss.state != Enemy.DeadState)
            {
                driver.Check(Time.time - start < 240f, "the mech dies within 240 s: health " + boss.Health + " of " + boss.maxHealth
                             + ", " + string.Join(" ", new List<string>(seen).ToArray()));
                if (boss.state != last)
                {
                    last = boss.state;
                    seen.Add(BossScenarioSteps.StateName(boss, typeof(MechBoss)));
                    if (boss.state == MechBoss.BeamState)
                    {
                        beamsAt.Add(boss.Health * 100 / boss.maxHealth);
                        FlowLog.Write("mech beam at " + beamsAt[beamsAt.Count - 1] + " %" + (boss.isBerserk ? " (berserk)" : ""));
                    }
                }
                phaseSeen |= boss.phase == 1;
                driver.Check(boss.transform != null, "the mech stays in play");
                // From the second beam on, the first whose line meets the hero inside the yard's
                // zone passes through him: he is hurt by it, once looked at.
                if (boss.state == MechBoss.BeamState && boss.beamsOn && !boss.beamsDone && beamsAt.Count >= 2 && !shot && MeetsInYard(boss))
                {
                    shot = true;
                    Time.timeScale = 1f;
                    yield return StandInTheBeam(driver, boss, hero, hurt => beamHurt = hurt);
                    Time.timeScale = kFightPace;
                }
                hero.Health = hero.maxHealth;
                if (CanBeHit(boss) && Time.time - lastHit > kHitInterval)
                {
                    lastHit = Time.time;
                    boss.TakeHit(new HitReport { Amount = Mathf.CeilToInt(boss.maxHealth * kHitShare), Point = boss.transform.position, damageType = 2 });
                }
                yield return null;
            }
            Time.timeScale = 1f;
            FlowLog.Write("mech fight: " + string.Join(" ", new List<string>(seen).ToArray()));
            Debug.Log("BossMech: the fight ended at frame " + Time.frameCount);
            driver.Check(phaseSeen, "the second phase below 60 %");
            driver.Check(shot && beamHurt, "the hero in the beam's line was hurt by it");
            // A beam for each step below 80, 60, 40 and 20 %, then berserk beams only.
            driver.Check(beamsAt.Count >= 5, "beams at " + string.Join(" ", beamsAt.ConvertAll(b => b.ToString()).ToArray()));
            int[] steps = { 80, 60, 40, 20 };
            for (int i = 0; i < steps.Length; ++i)
                driver.Check(beamsAt[i] < steps[i] && beamsAt[i] >= steps[i] - 14, "the step below " + steps[i] + " %: a beam at " + beamsAt[i]);
            driver.Check(boss.isBerserk && seen.Contains("GunBurstState"), "berserk at the end, its gun before: " + string.Join(" ", new List<string>(seen).ToArray()));

            Vector3 fellFrom = boss.transform.position;
            yield return driver.WaitFor(() => boss.deathBlastDone, 15, "the death blast");
            driver.Check(boss.corpseLanded, "landed before the blast, from " + fellFrom);
            yield return driver.WaitFor(() => boss.transform == null, 5, "removed");
            driver.Check(app.worldState.EncounterPhase == 1, "the yard stays shut while the gunner boss fights");
            GunnerBoss gunner = BossScenarioSteps.Find<GunnerBoss>(app.levelContext, false);
            driver.Check(gunner != null && gunner.isActive, "the gunner boss revealed with the mech and fighting");
            while (gunner.state != Enemy.DeadState && gunner.state != Enemy.RemovedState)
            {
                hero.Health = hero.maxHealth;
                gunner.TakeHit(new HitReport { Amount = gunner.maxHealth / 4 + 1, Point = gunner.transform.position, damageType = 2 });
                yield return new WaitForSeconds(0.5f);
            }
            yield return driver.WaitFor(() => app.worldState.EncounterPhase == 3, 5, "the yard opened");
        }

        // Where the first beam is a metre above the ground.
        static Vector3 BeamAtHeroHeight(MechBoss boss)
        {
            Transform beam = boss.beams[0].transform;
            float along = (beam.position.y - 1f) / Mathf.Max(-beam.forward.y, 0.01f);
            return beam.position + beam.forward * along;
        }

        static bool MeetsInYard(MechBoss boss)
        {
            Vector3 at = BeamAtHeroHeight(boss);
            return Mathf.Abs(at.x) < 40f && at.z > -35f && at.z < 40f;
        }

        // Hit in its walks and pauses, and during a step's answer only once it is answered.
        static bool CanBeHit(MechBoss boss)
        {
            if (boss.state != Enemy.CombatReadyState && boss.state != MechBoss.GunBurstState)
                return false;
            float dueBelow = boss.maxHealth * (1f - (boss.healthStepsTaken + 1) * boss.healthStep);
            return boss.isBerserk || boss.Health >= dueBelow;
        }

        // The hero put on the ground where the first beam meets him, from the side; the shot shows
        // the beam's colour along its line.
        static IEnumerator StandInTheBeam(ScenarioDriver driver, MechBoss boss, LocalHero hero, System.Action<bool> result)
        {
            Transform beam = boss.beams[0].transform;
            Vector3 from = beam.position, dir = beam.forward;
            driver.Check(dir.y < -0.1f, "the beam leans down: " + dir);
            Vector3 at = BeamAtHeroHeight(boss);
            float along = (at - from).magnitude;
            hero.StopMoving();
            hero.transform.position = new Vector3(at.x, 0f, at.z);
            // Side-on to the beam: its probe point behind him is seen through his body.
            Vector3 flat = new Vector3(dir.x, 0f, dir.z).normalized;
            hero.transform.rotation = Quaternion.LookRotation(Vector3.Cross(flat, Vector3.up));
            hero.Health = hero.maxHealth;
            int before = hero.Health, pool = hero.ValuePool;
            Vector3 ground = from + dir * (from.y / -dir.y);
            Vector3 side = Vector3.Cross(Vector3.up, dir).normalized;
            BossScenarioSteps.HoldCamera(from + dir * (along * 0.5f) + side * 22f + Vector3.up * 4f, from + dir * (along * 0.6f));
            bool hurt = false;
            for (int i = 0; i < 20 && boss.beamsOn && !boss.beamsDone; ++i)
            {
                yield return null;
                hurt |= hero.Health < before || hero.ValuePool < pool;
            }
            ScreenshotCheck shot = driver.Shot("BossMech-beam.png");
            yield return shot;
            int along100 = shot.CountAlong(shot.ScreenPoint(from), shot.ScreenPoint(ground), BeamColour, 48, 2);
            driver.Check(along100 >= 100, "the beam's colour along " + along100 + " pixels of its line (from " + shot.ScreenPoint(from)
                         + " to " + shot.ScreenPoint(ground) + ", mostly " + shot.DominantColour(Around(shot, from, ground)) + ")");
            BossScenarioSteps.ReleaseCamera();
            result(hurt);
        }

        // The beam's ray: the tracer material.
        static readonly Color BeamColour = new Color(0.1f, 1f, 1f);

        static Rect Around(ScreenshotCheck shot, Vector3 a, Vector3 b)
        {
            Vector2 p = shot.ScreenPoint(a), q = shot.ScreenPoint(b);
            float x = Mathf.Clamp(Mathf.Min(p.x, q.x), 0f, shot.Width - 1f), y = Mathf.Clamp(Mathf.Min(p.y, q.y), 0f, shot.Height - 1f);
            return new Rect(x, y, Mathf.Max(1f, Mathf.Min(Mathf.Abs(p.x - q.x), shot.Width - x)), Mathf.Max(1f, Mathf.Min(Mathf.Abs(p.y - q.y), shot.Height - y)));
        }
    }
}
