using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Every playable level and the weapon gallery load from their scene descriptions, with a baked
    // navmesh under the hero's start; Area1 seen from its camera shows its ground, its sky and a cover.
    [Scenario("LevelsLoad")]
    public sealed class LevelsLoadScenario : Scenario
    {
        static readonly string[] Levels = { "World", "Area1", "Arena", "Versus1", "WeaponGallery" };
        // Where each level puts its player: the object every level names as it tags it, a versus
        // map its first team's spawn.
        static readonly string[] Starts = { "HeroStart", "HeroStart", "HeroStart", "TeamSpawns/Team0", "HeroStart" };
        // The colours of Game/Content/Materials and of the levels' cameras.
        static readonly Color Ground = new Color(0.25f, 0.55f, 0.2f);
        static readonly Color Cover = new Color(0.4f, 0.4f, 0.45f);
        static readonly Color Sky = new Color(0.45f, 0.65f, 0.9f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            // The playable levels make the hero of the character in play.
            GameApp.Instance.playerData.record.ResetForNewGame();
            for (int i = 0; i < Levels.Length; i++)
            {
                string level = Levels[i];
                Application.LoadLevel(level);
                yield return driver.WaitFor(() => Application.loadedLevelName == level, 5, "the level " + level);
                yield return null;
                int count = Object.FindObjectsOfType(typeof(GameObject)).Length;
                Debug.Log("level " + level + ": loaded (" + count + " objects)");

                // An agent put at the start stands on the navmesh: it takes a destination.
                GameObject start = GameObject.Find(Starts[i]);
                driver.Check(start != null, level + " has its start " + Starts[i]);
                var probe = new GameObject("NavMeshProbe");
                probe.transform.position = start.transform.position;
                var agent = (NavMeshAgent)probe.AddComponent(typeof(NavMeshAgent));
                agent.walkableMask = 12;
                yield return null;
                driver.Check(agent.SetDestination(start.transform.position + new Vector3(0.5f, 0, 0.5f)),
                             level + ": the start stands on the navmesh");
                Object.Destroy(probe);

                if (level == "Area1")
                    yield return CheckArea1(driver);
            }
        }

        static IEnumerator CheckArea1(ScenarioDriver driver)
        {
            yield return null;
            ScreenshotCheck shot = driver.Shot("area1-level.png");
            yield return shot;
            var lowerThird = new Rect(0, 0, shot.Width, shot.Height / 3f);
            var top = new Rect(0, shot.Height * 0.92f, shot.Width, shot.Height * 0.08f);
            driver.Check(shot.Share(lowerThird, Ground, 6) > 0.6f, "the lower third is ground: " + shot.MeanColour(lowerThird));
            driver.Check(shot.Share(top, Sky, 6) > 0.9f, "the top is sky: " + shot.MeanColour(top));
            // The cover's box as the camera sees it, shrunk to keep clear of its edges.
            Transform cover = GameObject.Find("Obstacles/Cover1").transform;
            Vector3 half = cover.localScale * 0.4f;
            var corners = new Vector3[8];
            for (int i = 0; i < 8; i++)
                corners[i] = cover.position + new Vector3((i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                                                          (i & 4) != 0 ? half.z : -half.z);
            Rect box = shot.ScreenRect(Camera.main, corners);
            driver.Check(shot.Share(box, Cover, 6) > 0.5f, "the cover's box " + box + " shows the cover: " + shot.MeanColour(box));
        }
    }
}
