using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Every weapon kind 1-22, made from its value and from a grade-01 item code, taken by the hero
    // 3 m before the near dummy and fired at it for 2 s through the weapon's own calls; each prints
    // its hits, which must be at least one; the zone gun's zones go on hitting after it stops. The
    // laser's beam and the zones are photographed.
    [Scenario("AllWeapons")]
    public sealed class AllWeaponsScenario : Scenario
    {
        const float kFiring = 2f;
        // Game/Content/Materials: the beam's and the zone's.
        static readonly Color Beam = new Color(0.1f, 1f, 1f);
        static readonly Color Zone = new Color(1f, 0.25f, 0.1f);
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
                    else if (fromCode && kind == 13)
                    {
                        // Past the lockout of its first second, at the dummy 10 m off, whose beam is
                        // photographed along the muzzle-to-dummy line; the rest at the near one.
                        Vector3 to = GameObject.Find("Dummy10").transform.position;
                        yield return show.FireFor(to, 1.5f, false);
                        ScreenshotCheck beam = driver.Shot("gallery-laser.png");
                        yield return beam;
                        Vector3 from = weapon.Muzzle.position;
                        // The line runs nearly into the screen: a band around it.
                        Vector3 a = Vector3.Lerp(from, to, 0.3f), b = Vector3.Lerp(from, to, 0.7f), side = new Vector3(0.25f, 0.25f, 0f);
                        Rect line = beam.ScreenRect(Camera.main, new[] { a - side, a + side, b - side, b + side });
                        driver.Check(beam.Share(line, Beam, 24) > 0.01f, "the beam's colour along the muzzle-to-dummy line " + line + ": " + beam.MeanColour(line));
                        yield return show.FireFor(near.Position, kFiring - 1.5f);
                    }
                    else
                        yield return show.FireFor(near.Position, kFiring);
                    if (fromCode && kind == 12)
                    {
                        ScreenshotCheck zone = driver.Shot("gallery-zone.png");
                        yield return zone;
                        Rect under = zone.ScreenRect(Camera.main, new[] { near.Position + new Vector3(-1.5f, -1f, -1.5f), near.Position + new Vector3(1.5f, 0.5f, 1.5f) });
                        driver.Check(zone.Share(under, Zone, 24) > 0.02f, "the zone's colour at the dummy " + under + ": " + zone.MeanColour(under));
                    }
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
