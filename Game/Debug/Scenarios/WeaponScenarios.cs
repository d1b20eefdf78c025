using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The weapon gallery: pistol, SMG, shotgun, sword and rocket launcher fired at the training
    // dummies through the weapons' own calls, each dummy printing its hits. The pistol hits the
    // dummy at 10 m once per shot, the shotgun's pellets the one at 5 m, the sword twice a swing
    // once the hero has walked within 3 m, the rocket the one it strikes in full and one at its
    // radius by a third; the effect pools keep their sizes; tracer and burst are photographed.
    [Scenario("WeaponGallery")]
    public sealed class WeaponGalleryScenario : Scenario
    {
        // Game/Content/Materials: the tracer streak and the burst.
        static readonly Color Tracer = new Color(0.1f, 1f, 1f);
        static readonly Color Burst = new Color(1f, 1f, 0.2f);

        static TrainingDummy Dummy(string name)
        {
            GameObject body = GameObject.Find(name);
            return TrainingDummy.Place(body, name, 1, 1000);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            Application.LoadLevel("WeaponGallery");
            yield return driver.WaitFor(() => Application.loadedLevelName == "WeaponGallery" && app.levelContext != null &&
                                        app.worldState != null && app.worldState.LocalPlayer != null, 10, "the gallery");
            yield return null;
            LocalHero hero = app.worldState.LocalPlayer;
            TrainingDummy near = Dummy("Dummy5"), mid = Dummy("Dummy10"), far = Dummy("Dummy20"), edge = Dummy("DummyEdge");
            var show = new WeaponGalleryShow(hero);
            FlowLog.Write("gallery: the dummies stand at 5, 10 and 16 m; the hero takes pistol, SMG, shotgun, sword and rocket launcher");

            show.Take(3);
            yield return show.Fire(mid.Position, 4, 0.4f);
            driver.Check(mid.hits.Count == 4 && mid.hits[0].Amount == 15 && mid.hits[0].WeaponKind == 3, "the pistol: one hit per shot at 10 m, " + mid.hits.Count);
            show.Take(3);
            show.Aim(mid.Position);
            bool shot = false;
            while (!shot)
            {
                shot = show.Step();
                if (!shot)
                    yield return null;
            }
            yield return null;
            yield return null;
            ScreenshotCheck tracer = driver.Shot("gallery-tracer.png");
            yield return tracer;
            Camera cam = Camera.main;
            Vector3 from = show.weapon.Muzzle.position, to = mid.Position;
            Rect line = tracer.ScreenRect(cam, new[] { Vector3.Lerp(from, to, 0.2f), Vector3.Lerp(from, to, 0.6f) });
            driver.Check(tracer.Share(line, Tracer, 24) > 0.01f, "the tracer's colour along the muzzle-to-dummy line " + line + ": " + tracer.MeanColour(line));

            int before = mid.hits.Count;
            show.Take(1);
            yield return show.Fire(mid.Position, 10, 0.15f);
            driver.Check(mid.hits.Count - before == 10 && mid.hits[mid.hits.Count - 1].WeaponKind == 1, "the SMG: ten hits, " + (mid.hits.Count - before));

            show.Take(5);
            yield return show.Fire(near.Position, 2, 0.9f);
            driver.Check(near.hits.Count >= 10, "the shotgun: at least five of seven pellets a shot at 5 m, " + near.hits.Count + " of 14");

            Weapon sword = show.Take(17);
            Vector3 toward = near.Position - hero.Position;
            toward.y = 0f;
            // The agent stops 2 m short of its destination: 0.8 m before the dummy.
            Vector3 goal = near.Position - toward.normalized * 0.8f;
            goal.y = hero.Position.y;
            hero.MoveTo(goal);
            yield return driver.WaitFor(() => (hero.Position - new Vector3(near.Position.x, hero.Position.y, near.Position.z)).magnitude < 3f, 8, "the hero within 3 m");
            hero.StopMoving();
            yield return null;
            show.Aim(near.Position);
            int struck = near.hits.Count;
            yield return show.Swing();
            int first = near.hits.Count - struck;
            yield return show.Swing();
            int second = near.hits.Count - struck - first;
            driver.Check(first == 2 && second == 2 && near.hits[near.hits.Count - 1].IsCritical && sword.WeaponType == 17,
                         "the sword: two strikes a swing, " + first + " and " + second);

            var launcher = (RocketLauncher)show.Take(7);
            show.Aim(far.Position);
            while (!show.Step())
                yield return null;
            ProjectileScript rocket = launcher.LastRocket;
            driver.Check(rocket != null, "a rocket flies");
            yield return driver.WaitFor(() => rocket == null || rocket.Exploded, 3, "the rocket's burst");
            yield return null;
            ScreenshotCheck burst = driver.Shot("gallery-rocket.png");
            yield return burst;
            Rect over = burst.ScreenRect(Camera.main, new[] { far.Position + new Vector3(-0.5f, -0.5f, 0f), far.Position + new Vector3(0.5f, 0.8f, 0f) });
            driver.Check(burst.Share(over, Burst, 24) > 0.2f, "the burst's colour over the dummy " + over + ": " + burst.MeanColour(over));
            driver.Check(far.hits.Count == 1 && far.hits[0].Amount == 90, "the struck dummy in full: " + (far.hits.Count == 0 ? 0 : far.hits[0].Amount));
            driver.Check(edge.hits.Count == 1 && edge.hits[0].Amount == 30, "the one at the radius a third: " + (edge.hits.Count == 0 ? 0 : edge.hits[0].Amount));

            float settled = Time.time + 2f;
            while (Time.time < settled)
                yield return null;
            LevelContext context = app.levelContext;
            for (int i = 0; i < LevelContext.kPoolCount; ++i)
                driver.Check(context.effectPools[i].objects.Count == LevelContext.PoolSizes[i], "pool " + i + " keeps its size: " + context.effectPools[i].objects.Count);
        }
    }
}
