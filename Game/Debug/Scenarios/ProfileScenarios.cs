using System.Collections;
using System.Collections.Generic;
using TarneEngine;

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
}
