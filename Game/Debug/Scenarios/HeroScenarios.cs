using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Start on the character screen reaches Area1: the hero stands on the start marker on the ground,
    // his five parts on one skeleton, his first loadout weapon in his hand, playing idle, with the level
    // context's twelve pools; then Arena loads with the same hero and world state and a new context.
    [Scenario("HeroInArea1")]
    public sealed class HeroInArea1Scenario : Scenario
    {
        static readonly LitColour Hero = new LitColour(0.85f, 0.2f, 0.6f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // Tests/Game/Scenarios/HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null, 5, "Area1");
            yield return null;
            yield return null;
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null && hero.gameObject != null, "the hero is made");
            Vector3 start = GameObject.Find("HeroSpawns/Start1").transform.position;
            driver.Check((hero.Position - start).magnitude < 0.1f, "the hero stands on the start marker: " + hero.Position);
            GroundSample ground = hero.ProbeGround();
            driver.Check(ground.hit && Mathf.Abs(hero.Position.y - ground.height) < 0.05f, "his feet on the ground: " + ground.height);
            driver.Check(hero.state == Player.IdleState, "idle state");
            driver.Check(hero.IsPlaying(AnimationNames.idle), "the idle clip plays");
            var parts = new List<SkinnedMeshRenderer>();
            foreach (Component c in hero.gameObject.GetComponentsInChildren(typeof(SkinnedMeshRenderer)))
                parts.Add((SkinnedMeshRenderer)c);
            driver.Check(parts.Count == 5, "five parts: " + parts.Count);
            Transform skeleton = parts[0].bones[0];
            foreach (SkinnedMeshRenderer part in parts)
                driver.Check(part.bones[0] == skeleton && skeleton.IsChildOf(hero.transform), part.name + " on the one skeleton");
            Transform mount = hero.transform.Find(BonePaths.weaponMount);
            Weapon held = hero.currentWeapon;
            driver.Check(mount != null && held != null && held.Model != null && held.transform.parent == mount,
                         "the loadout's weapon model under the weapon mount");
            LevelContext context = app.levelContext;
            driver.Check(context.levelKind == 1 && context.effectPools.Length == 12, "kind 1, 12 pools");
            for (int i = 0; i < 12; ++i)
                driver.Check(context.effectPools[i].objects.Count == LevelContext.PoolSizes[i], "pool " + i + " of its size");

            // The spawn effect has gone after its second.
            for (int i = 0; i < 75; ++i)
                yield return null;
            // Every kind of the scene's links filled, and the non-player character cycling its clips.
            driver.Check(GameObject.Find("Bridge").GetComponent<EndpointPairLink>().second == GameObject.Find("Bridge/End_B"), "the endpoints linked");
            driver.Check(GameObject.Find("Doors/Member_A").GetComponent<PairLink>().partner == GameObject.Find("Doors/Member_B"), "the pair linked");
            var route = GameObject.Find("Patrol/Path").GetComponent<RoutePath>();
            driver.Check(GameObject.Find("Patrol/Start").GetComponent<RouteStart>().path == route && route.firstPoints.Count == 2 &&
                         route.firstPoints[0].name == "P1", "the route linked, its points in name order");
            var npc = GameObject.Find("Npc").GetComponent<AnimationSequencePlayer>();
            driver.Check(npc != null && npc.clipCount > 1 && npc.currentClip != null, "the non-player character cycles its clips");
            OverviewCamera.HoldArea1();
            ScreenshotCheck shot = driver.Shot("hero-area1.png");
            yield return shot;
            // The hero's projected height at the image centre: feet to head, 1.86 m.
            Rect box = shot.ScreenRect(Camera.main, new[] { hero.Position + new Vector3(-0.15f, 0.2f, 0f), hero.Position + new Vector3(0.15f, 1.6f, 0f) });
            driver.Check(box.height > shot.Height * 0.06f && Mathf.Abs(box.x + box.width / 2f - shot.Width / 2f) < shot.Width * 0.02f &&
                         Mathf.Abs(box.y + box.height / 2f - shot.Height / 2f) < shot.Height * 0.15f, "the hero is at the image centre: " + box);
            driver.Check(shot.Share(box, Hero, 6) > 0.3f, "the hero's colour fills his box " + box + ": " + shot.MeanColour(box));

            WorldState world = app.worldState;
            DropGenerator drops = app.dropGenerator;
            Application.LoadLevel("Arena");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Arena" && app.levelContext != context, 5, "Arena");
            driver.Check(app.worldState == world && world.LocalPlayer == hero && hero.gameObject != null, "the same hero and world state");
            driver.Check(app.dropGenerator != drops && app.levelContext.levelKind == 3, "a new drop generator and a new context of Arena's kind");
        }
    }
}
