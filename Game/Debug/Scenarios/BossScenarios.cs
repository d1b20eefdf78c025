using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Area1's boss fight: the hero walks into the boss zone (the bruiser comes in play dormant and
    // hidden) and on into the encounter's trigger; the director locks his controls, reveals the
    // bruiser, which walks in while the intro camera looks on (shot), then releases him and starts
    // the fight. Made to leap 30 m, it lands where it aimed, its agent's mesh notwithstanding.
    // The driver's hits through Enemy.TakeHit take the boss below 60 % into its second
    // phase and kill it; the area opens, and the body keeps its grey dead look where it lay (shot).
    // The hero is kept at full health: the fight's flow is checked, not his survival.
    [Scenario("BossBruiser")]
    public sealed class BossBruiserScenario : Scenario
    {
        // Along z = -4, clear of the villager's talk zone: short of the boss zone, in it, in the
        // encounter's trigger (the hero stops 2 short of a walk's end).
        static readonly Vector3 BeforeZone = new Vector3(-10f, 0f, -4f);
        static readonly Vector3 InZone = new Vector3(-13f, 0f, -4f);
        static readonly Vector3 InTrigger = new Vector3(-19f, 0f, -4f);
        // A hit every 1.2 s: the boss has time for its attacks between the hurt reactions.
        const int kHit = 60;
        const float kHitInterval = 1.2f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(app.worldState.EncounterPhase == 0, "no encounter yet");

            hero.MoveTo(BeforeZone);
            yield return driver.WaitFor(() => (hero.Position - BeforeZone).magnitude < 2.5f, 20, "the hero short of the boss zone: " + hero.Position);
            hero.MoveTo(InZone);
            BruiserBoss boss = null;
            yield return driver.WaitFor(() => (boss = EncounterDirector.FirstBoss() as BruiserBoss) != null, 25, "the bruiser in play: the hero at " + hero.Position);
            driver.Check(boss.state == BossEnemy.DormantState && !boss.gameObject.activeSelf, "dormant and hidden");
            EncounterDirector director = EncounterDirector.Current;
            driver.Check(director != null, "the boss area's director");

            hero.MoveTo(InTrigger);
            yield return driver.WaitFor(() => app.worldState.EncounterPhase == 1, 20, "the encounter begins: the hero at " + hero.Position);
            yield return driver.WaitFor(() => boss.isActive && boss.state == BruiserBoss.EntranceState, 5, "the bruiser revealed, walking in");
            driver.Check(hero.controller == null || hero.controller.paused, "the hero's controls are locked");
            Vector3 from = boss.transform.position;
            yield return driver.WaitFor(() => boss.hasRisen, 5, "the entrance ends");
            driver.Check(boss.navAgent != null && (boss.transform.position - from).magnitude > 8f,
                         "walked in " + (boss.transform.position - from).magnitude + " and got its agent");
            driver.Check(director.introCamera != null && director.introCamera.enabled, "through the intro camera");
            ScreenshotCheck intro = driver.Shot("BossBruiser-intro.png");
            yield return intro;
            float share = intro.Share(intro.Whole, BossColour, 16);
            driver.Check(share >= 0.1f, "the bruiser covers " + share + " of the intro's frame (colour " + intro.DominantColour(Middle(intro)) + ")");

            yield return driver.WaitFor(() => director.current == EncounterDirector.FightState, 10, "released: the fight");
            driver.Check(boss.state != BruiserBoss.EntranceState && !director.introCamera.enabled, "the fight has started, the main camera back");
            driver.Check(hero.controller == null || !hero.controller.paused, "the controls back");

            // The leap from its agent's mesh onto a target point 30 m off, clear of her: the flight
            // puts it there at once, and the agent goes on from there.
            Vector3 far = new Vector3(-16f, 0f, 20f);
            boss.ExitState();
            boss.SetTarget(null);
            boss.targetPoint = far;
            boss.EnterLeapFlight();
            yield return null;
            yield return null;
            Vector3 landed = boss.transform.position;
            driver.Check(boss.navAgent != null && boss.navAgent.enabled && Flat(landed - far).magnitude < 0.5f, "the leap lands on its target point: " + landed);
            boss.SetTarget(hero);
            yield return driver.WaitFor(() => boss.state != BruiserBoss.LeapFlightState && boss.state != BruiserBoss.LeapLandingState, 5, "the landing ends");

            var seen = new HashSet<string>();
            bool phaseSeen = false;
            float start = Time.time, lastHit = -1f;
            while (boss.state != Enemy.DeadState)
            {
                driver.Check(Time.time - start < 90f, "the boss dies within 90 s: health " + boss.Health + " of " + boss.maxHealth);
                hero.Health = hero.maxHealth;
                // Its blows throw him about: he walks back to where the fight began.
                if ((hero.Position - InTrigger).magnitude > 6f && Time.frameCount % 60 == 0)
                    hero.MoveTo(InTrigger);
                seen.Add(BossScenarioSteps.StateName(boss, typeof(BruiserBoss)));
                if (!phaseSeen && FlowLog.Contains("boss " + boss.unitName + ": phase 1"))
                {
                    phaseSeen = true;
                    driver.Check(boss.phase == 1 && boss.Health < boss.maxHealth * 0.6f, "phase 1 below 60 %: " + boss.Health);
                }
                if (Time.time - lastHit > kHitInterval)
                {
                    lastHit = Time.time;
                    boss.TakeHit(new HitReport { Amount = kHit, Point = boss.transform.position, damageType = 2 });
                }
                yield return null;
            }
            driver.Check(phaseSeen, "the second phase came before the death");
            driver.Check(seen.Count > 3, "it attacked between the hits: " + string.Join(" ", new List<string>(seen).ToArray()));
            FlowLog.Write("boss fight: " + string.Join(" ", new List<string>(seen).ToArray()));
            yield return driver.WaitFor(() => app.worldState.EncounterPhase == 3, 5, "the area opened");
            yield return driver.WaitFor(() => director.current == EncounterDirector.IdleState, 5, "the director idle");

            yield return driver.WaitFor(() => boss.state == Enemy.RemovedState, 10, "the grey dead look");
            Vector3 lay = boss.transform.position;
            // The main camera off the hero, above and beside the body, looking at it.
            BossScenarioSteps.HoldCamera(lay + new Vector3(10f, 14f, -10f), lay);
            yield return new WaitForSeconds(0.5f);
            driver.Check(boss.gameObject != null && boss.gameObject.activeSelf, "the body stays");
            ScreenshotCheck dead = driver.Shot("BossBruiser-dead.png");
            yield return dead;
            Vector2 at = dead.ScreenPoint(lay + new Vector3(0f, 1f, 0f));
            var body = new Rect(at.x - 120f, at.y - 120f, 240f, 240f);
            float colourLeft = dead.Share(new Rect(at.x - 180f, at.y - 180f, 360f, 360f), BossColour, 16);
            float grey = dead.Share(body, Grey, 24);
            driver.Check(colourLeft < 0.001f && grey > 0.1f, "dead: the colour gone (" + colourLeft + "), grey where it lay (" + grey
                         + " of " + body + ", mostly " + dead.DominantColour(body) + ")");
        }

        // The bruiser's skin and its grey dead look as the level's lights show them.
        static readonly LitColour BossColour = new LitColour(0.85f, 0.3f, 0.1f);
        static readonly LitColour Grey = new LitColour(0.5f, 0.5f, 0.5f);

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }

        static Rect Middle(ScreenshotCheck shot)
        {
            return new Rect(shot.Width * 0.3f, shot.Height * 0.25f, shot.Width * 0.4f, shot.Height * 0.5f);
        }
    }
}

namespace TarneGame
{
    // The Arena's stage 1: one boss wave of the gunner, which fights at once. Left alone at first it
    // strafes and fires shell volleys (phase 0); the driver's hits take it below 60 %, and at its
    // next hurt reaction it switches to cannon bursts (phase 1); killed, it ends the wave and the
    // battle. The hero is kept at full health. Game time runs three times faster.
    [Scenario("BossGunner")]
    public sealed class BossGunnerScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            BattleWaveManager.SelectedStage = 1;
            yield return ArenaBattle.Enter(driver);
            BattleWaveManager waves = BattleWaveManager.Instance;
            yield return driver.WaitFor(() => waves != null && waves.schedule != null, 10, "stage 1's schedule");
            driver.Check(waves.schedule.waves.Count == 1, "one wave: " + waves.schedule.waves.Count);
            LocalHero hero = app.worldState.LocalPlayer;
            // The Arena's turret fires at whatever comes near it: its rockets would take the
            // gunner's health before each phase has shown its attack.
            foreach (AutoTurret turret in Object.FindObjectsOfType(typeof(AutoTurret)))
                turret.enabled = false;
            Time.timeScale = 3f;
            GunnerBoss boss = null;
            yield return driver.WaitFor(() => (boss = BossScenarioSteps.Find<GunnerBoss>(app.levelContext, true)) != null, 60, "the gunner in play");
            driver.Check(boss.state != BossEnemy.DormantState, "a wave's boss fights at once: " + boss.state);

            var log = new List<string>();
            EnemyState last = null;
            bool volleyInPhase0 = false, burstInPhase1 = false;
            float start = Time.time, lastHit = Time.time;
            while (boss.IsInPlay())
            {
                driver.Check(Time.time - start < 240f, "the gunner dies within 240 s: " + string.Join(" ", log.ToArray()));
                hero.Health = hero.maxHealth;
                if (boss.state != last)
                {
                    last = boss.state;
                    string name = BossScenarioSteps.StateName(boss, typeof(GunnerBoss));
                    log.Add(boss.phase + ":" + name);
                    volleyInPhase0 |= boss.phase == 0 && boss.state == GunnerBoss.VolleyPrepareState;
                    burstInPhase1 |= boss.phase == 1 && boss.state == GunnerBoss.DrawState;
                    driver.Check(!(boss.phase == 0 && boss.state == GunnerBoss.DrawState), "no cannon burst in phase 0");
                    driver.Check(!(boss.phase == 1 && boss.state == GunnerBoss.VolleyPrepareState), "no volley in phase 1");
                }
                // Hits only once each phase has shown its attack: below 60 % after a volley, the
                // rest after a burst.
                bool hitting = volleyInPhase0 && (boss.phase == 0 || burstInPhase1);
                if (hitting && Time.time - lastHit > 1f)
                {
                    lastHit = Time.time;
                    boss.TakeHit(new HitReport { Amount = burstInPhase1 ? 400 : 60, Point = boss.transform.position, damageType = 2 });
                }
                yield return null;
            }
            FlowLog.Write("boss actions: " + string.Join(" ", log.ToArray()));
            driver.Check(volleyInPhase0 && burstInPhase1, "volleys in phase 0, then bursts in phase 1");
            yield return driver.WaitFor(() => waves.battleOver, 60, "the wave and the battle end at its death");
            Time.timeScale = 1f;
        }

    }
}

namespace TarneGame
{
    // What the boss scenarios share: a boss's state by name and the main camera held for a shot.
    static class BossScenarioSteps
    {
        // The level's boss of the kind, or null; a dormant one too unless inPlay.
        public static T Find<T>(LevelContext context, bool inPlay) where T : BossEnemy
        {
            if (context == null)
                return null;
            foreach (Enemy e in context.enemies.Values)
                if (e is T && (!inPlay || e.IsInPlay()))
                    return (T)e;
            return null;
        }

        // The kind's own state by the name of its static field, else the state's class.
        public static string StateName(Enemy boss, System.Type kind)
        {
            foreach (System.Reflection.FieldInfo f in kind.GetFields())
                if (f.IsStatic && ReferenceEquals(f.GetValue(null), boss.state))
                    return f.Name;
            return boss.state != null ? boss.state.GetType().Name : "none";
        }

        // The main camera off the hero, at a place of its own, looking at a point.
        public static void HoldCamera(Vector3 at, Vector3 lookAt)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null && context.cameraController != null)
                context.cameraController.active = false;
            Camera main = Camera.main;
            if (main == null)
                return;
            main.transform.position = at;
            main.transform.LookAt(lookAt);
        }

        // Back behind the hero's eyes.
        public static void ReleaseCamera()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null && context.cameraController != null)
                context.cameraController.active = true;
        }
    }
}
