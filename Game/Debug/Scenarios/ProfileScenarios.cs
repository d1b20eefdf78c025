using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The Arena at its largest wave for the player's --profile: the first two waves are cleared by
    // the driver's hits at four times the speed, then the third runs at normal speed with as many
    // enemies standing as the battle allows, the HUD up and the hero firing, for the last 600
    // frames of the run (scripts/play --profile charts them). The hero is kept at full health.
    [Scenario("ArenaProfile")]
    public sealed class ArenaProfileScenario : Scenario
    {
        public const int Frames = 600;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ArenaBattle.Enter(driver);
            BattleWaveManager waves = BattleWaveManager.Instance;
            yield return driver.WaitFor(() => waves != null && waves.schedule != null, 5, "the schedule");
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            int last = waves.schedule.waves.Count;
            Time.timeScale = 4f;
            for (int wave = 1; wave < last; ++wave)
            {
                string line = "waves: wave " + wave + " of " + last;
                yield return driver.WaitFor(() => FlowLog.Contains(line), 60, line);
                float start = Time.time;
                while (waves.waveNumber == wave)
                {
                    driver.Check(Time.time - start < 240f, "wave " + wave + " ends");
                    hero.Health = hero.maxHealth;
                    List<Enemy> alive = ArenaWavesScenario.Alive(context);
                    if (alive.Count > 0)
                        alive[0].TakeHit(new HitReport { Amount = 100000, Point = alive[0].transform.position, damageType = 2 });
                    yield return null;
                }
            }
            string largest = "waves: wave " + last + " of " + last;
            yield return driver.WaitFor(() => FlowLog.Contains(largest), 60, largest);
            // Every enemy the battle lets stand at once, awake and running at the hero.
            yield return driver.WaitFor(() => {
                hero.Health = hero.maxHealth;
                if (hero.currentWeapon != null && Time.frameCount % 8 == 0)
                    hero.currentWeapon.Shoot(Time.deltaTime);
                return ArenaWavesScenario.Alive(context).Count >= waves.maxAliveEnemies;
            }, 60, "the largest wave standing");
            Time.timeScale = 1f;
            FlowLog.Write("profile: the largest wave, " + ArenaWavesScenario.Alive(context).Count + " standing, for " + Frames + " frames");
            int least = int.MaxValue;
            for (int i = 0; i < Frames; ++i)
            {
                hero.Health = hero.maxHealth;
                if (hero.currentWeapon != null && Time.frameCount % 8 == 0)
                    hero.currentWeapon.Shoot(Time.deltaTime);
                least = Mathf.Min(least, ArenaWavesScenario.Alive(context).Count);
                yield return null;
            }
            FlowLog.Write("profile: at least " + least + " standing throughout");
            driver.Check(waves.waveNumber == last, "still the largest wave");
        }
    }

    // The test level ArenaStress for the frame-scaling benchmark and scripts/play --profile: the
    // HUD up, the hero firing beside his two summons at TARNE_STRESS_ENEMIES enemies (default 10)
    // of mixed kinds, all standing; once the crowd has reached him, TARNE_STRESS_FRAMES frames
    // (default 300) with the game's scripts, then (unless TARNE_STRESS_BASELINE=0) as many with
    // every game script disabled but this driver and the widget kit's drawing: the same scene,
    // standing still, as the engine alone draws it. Each window's first and last Time.frameCount
    // are told, as the player's profile numbers its rows; a screenshot after each window
    // (stress-scripts.png, stress-still.png) shows the two scenes alike.
    [Scenario("ArenaStress")]
    public sealed class ArenaStressScenario : Scenario
    {
        // The crowd's walk from the far ground to the hero, at 60 frames a second.
        const int kApproachFrames = 240;
        // Behaviours disabled mid-frame finish their work in the next.
        const int kSettleFrames = 30;

        static int Setting(string name, int fallback)
        {
            int value;
            return int.TryParse(System.Environment.GetEnvironmentVariable(name), out value) && value >= 0 ? value : fallback;
        }

        static void Fire(LocalHero hero)
        {
            if (hero.currentWeapon != null && Time.frameCount % 8 == 0)
                hero.currentWeapon.Shoot(Time.deltaTime);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            int enemies = Mathf.Clamp(Setting("TARNE_STRESS_ENEMIES", 10), 1, ArenaStress.kMostEnemies);
            int frames = Mathf.Max(1, Setting("TARNE_STRESS_FRAMES", 300));
            bool baseline = Setting("TARNE_STRESS_BASELINE", 1) != 0;
            ArenaStress.Wanted = enemies;
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "ArenaStress" && app.levelContext != null && ArenaStress.Current != null,
                                        10, "the stress level");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "the level's controller ready");
            TutorialManager.Instance.DestroyTutorialRoot();
            ArenaStress stress = ArenaStress.Current;
            LocalHero hero = app.worldState.LocalPlayer;
            yield return driver.WaitFor(() => stress.Standing() >= enemies && stress.summons[1] != null, 30, enemies + " enemies and two summons");
            for (int i = 0; i < kApproachFrames; ++i)
            {
                Fire(hero);
                yield return null;
            }
            int first = Time.frameCount;
            int least = int.MaxValue;
            for (int i = 0; i < frames; ++i)
            {
                Fire(hero);
                least = Mathf.Min(least, stress.Standing());
                yield return null;
            }
            FlowLog.Write("profile: stress: " + enemies + " enemies, at least " + least + " standing, frames " + first + " to " +
                          (Time.frameCount - 1) + " with the scripts");
            // A replaced enemy is out of play for the frames its model takes to come back.
            driver.Check(least >= enemies - Mathf.Max(1, enemies / 10), "the crowd standing throughout: at least " + least + " of " + enemies);
            if (!baseline)
                yield break;
            yield return driver.Shot("stress-scripts.png");
            int disabled = 0;
            foreach (Object found in Object.FindObjectsOfType(typeof(MonoBehaviour)))
            {
                var behaviour = (MonoBehaviour)found;
                if (KeptForTheBaseline(behaviour) || !behaviour.enabled)
                    continue;
                behaviour.enabled = false;
                ++disabled;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            first = Time.frameCount;
            for (int i = 0; i < frames; ++i)
                yield return null;
            FlowLog.Write("profile: stress: frames " + first + " to " + (Time.frameCount - 1) + " with every game script disabled (" +
                          disabled + " behaviours)");
            yield return driver.Shot("stress-still.png");
        }

        // This driver, and what keeps the HUD in the baseline's picture: the widget kit's drawing (a
        // panel disabled destroys its draw calls; unchanged, it only checks its widgets), the play
        // mode's controller and the interaction buttons, which hide their controls when disabled.
        static bool KeptForTheBaseline(MonoBehaviour behaviour)
        {
            return behaviour is ScenarioDriver || behaviour is UiPanel || behaviour is UiWidget || behaviour is UiDrawCall ||
                   behaviour is PlayModeController || behaviour is InteractionButtons;
        }
    }
}
