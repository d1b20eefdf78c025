using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Every weapon kind 1-22, made from its value and from a grade-01 item code, taken by the hero
    // 3 m before the near dummy and fired at it for 2 s through the weapon's own calls; each prints
    // its hits, which must be at least one; the zone gun's zones go on hitting after it stops.
    [Scenario("AllWeapons")]
    public sealed class AllWeaponsScenario : Scenario
    {
        const float kFiring = 2f;
        // After the firing: for the projectiles to arrive, and for a grenade thrown at once to
        // burst on its 3 s fuse and the zones to go on ticking.
        const float kAfter = 0.4f;
        const float kAfterFuse = 1.2f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            Application.LoadLevel("WeaponGallery");
            yield return driver.WaitFor(() => Application.loadedLevelName == "WeaponGallery" && app.levelContext != null &&
                                        app.worldState != null && app.worldState.LocalPlayer != null, 10, "the gallery");
            yield return null;
            LocalHero hero = app.worldState.LocalPlayer;
            TrainingDummy near = TrainingDummy.Place(GameObject.Find("Dummy5"), "Dummy5", 1, 1000);
            var show = new WeaponGalleryShow(hero);

            Vector3 toward = near.Position - hero.Position;
            toward.y = 0f;
            // The agent stops 2 m short of its destination: 0.8 m before the dummy.
            Vector3 goal = near.Position - toward.normalized * 0.8f;
            goal.y = hero.Position.y;
            hero.MoveTo(goal);
            yield return driver.WaitFor(() => (hero.Position - new Vector3(near.Position.x, hero.Position.y, near.Position.z)).magnitude < 3f, 8, "the hero within 3 m");
            hero.StopMoving();
            yield return null;

            for (int kind = 1; kind <= 22; ++kind)
                foreach (bool fromCode in new[] { false, true })
                {
                    Weapon weapon = show.Take(kind, fromCode);
                    int before = near.hits.Count;
                    if (weapon is Sword)
                    {
                        show.Aim(near.Position);
                        float end = Time.time + kFiring;
                        while (Time.time < end)
                            yield return show.Swing();
                    }
                    else
                        yield return show.FireFor(near.Position, kFiring);
                    int stopped = near.hits.Count;
                    yield return show.TickFor(kind == 10 || kind == 12 ? kAfterFuse : kAfter);
                    int hits = near.hits.Count - before;
                    FlowLog.Write("gallery: type " + kind + " " + weapon.GetType().Name + " hits " + hits);
                    driver.Check(hits >= 1, "type " + kind + (fromCode ? " from its item code" : " from its value") + " hits the dummy");
                    if (kind == 12)
                        driver.Check(near.hits.Count > stopped, "the zones go on hitting after the zone gun stops");
                }
        }
    }
}
