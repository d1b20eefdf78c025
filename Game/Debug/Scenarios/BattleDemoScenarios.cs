using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneGame.Bot;

namespace TarneGame
{
    // The demo's fighter (setting demo.battle 1) in Area1 with the demo's veteran (her levels the
    // driver's fixture, as the battle legs' save has them): once the spawn zone's trooper, smasher
    // and charger are in play, the view turns to the nearest, the hero walks up to each foe farther
    // than the fighting range, and the fighter's held attack zone brings every one down, each told;
    // no hit is the driver's.
    [Scenario("BattleDemoFight")]
    public sealed class BattleDemoFightScenario : Scenario
    {
        static readonly Vector3 Inside = new Vector3(0f, 0f, 7f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            driver.Check(BattleDemoStep.Enabled, "the demo's fighter is on");
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            VeteranFixture.Build(hero, VeteranFixture.Level);
            hero.MoveTo(Inside);
            yield return driver.WaitFor(() => context.enemies.Count == 3, 20, "the zone's three enemies in play");
            var enemies = new List<Enemy>(context.enemies.Values);
            Enemy first = Fighter.Nearest(enemies, hero.Position);
            string line = "battle: turning to the " + (EnemyType)first.enemyType + " " + first.unitName;
            yield return driver.WaitFor(() => FlowLog.Recent.Exists(l => l.StartsWith(line)), 2, line);
            // The view is on the first foe within a second's turn, or it is down already.
            yield return driver.WaitFor(() => !first.IsInPlay() || Off(first) < 5f, 1.5f, "the view on " + first.unitName);
            var walkedUp = new HashSet<Enemy>();
            // The flow keeps only its latest lines: each is looked for as it comes.
            var lines = new HashSet<string>();
            var wanted = new List<string>();
            foreach (Enemy e in enemies)
            {
                wanted.Add("enemy " + e.unitName + " died: +");
                wanted.Add("battle: the " + (EnemyType)e.enemyType + " " + e.unitName + " is down");
            }
            float start = Time.time;
            while (lines.Count < wanted.Count)
            {
                driver.Check(Time.time - start < 40f, "every enemy down and told within 40 s: " + string.Join(" | ", new List<string>(lines).ToArray()));
                foreach (Enemy e in enemies)
                    if (e.IsInPlay() && e.transform != null && Flat(e.transform.position - hero.Position).magnitude < Fighter.FightRange + 1f)
                        walkedUp.Add(e);
                foreach (string l in FlowLog.Recent)
                    foreach (string w in wanted)
                        if (l.StartsWith(w))
                            lines.Add(w);
                yield return null;
            }
            driver.Check(enemies.TrueForAll(e => !e.IsInPlay()), "none left in play");
            driver.Check(walkedUp.Count >= 1, "the hero came within the fighting range of a foe: " + walkedUp.Count);
        }

        // Degrees between the view's heading and the way to the enemy, over the ground.
        static float Off(Enemy e)
        {
            Transform view = Camera.main.transform;
            Vector3 to = Flat(e.GetEffectAnchorPosition() - view.position);
            return Vector3.Angle(Flat(view.forward), to);
        }

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }
    }
}
