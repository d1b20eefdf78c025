using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Every playable level, the weapon gallery, the boss yard and the wave yard load from their scene descriptions, with a baked
    // navmesh under the hero's start and the camera's input blocker; Area1 seen from its camera
    // shows its ground, its sky and a cover.
    [Scenario("LevelsLoad")]
    public sealed class LevelsLoadScenario : Scenario
    {
        static readonly string[] Levels = { "World", "Area1", "Arena", "Versus1", "WeaponGallery", "BossYard", "WaveYard" };
        // Where each level puts its player: the object every level names as it tags it, a versus
        // map its first team's spawn.
        static readonly string[] Starts = { "HeroStart", "HeroStart", "HeroStart", "TeamSpawns/Team0", "HeroStart", "HeroStart", "HeroStart" };
        // The colours of Game/Content/Materials and of the levels' cameras.
        static readonly LitColour Ground = new LitColour(0.25f, 0.55f, 0.2f);
        static readonly LitColour Cover = new LitColour(0.4f, 0.4f, 0.45f);
        static readonly Color Sky = new Color(0.45f, 0.65f, 0.9f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            // The playable levels make the hero of the character in play.
            GameApp.Instance.playerData.record.ResetForNewGame();
            var sites = new System.Collections.Generic.List<string>();
            for (int i = 0; i < Levels.Length; i++)
            {
                string level = Levels[i];
                Application.LoadLevel(level);
                yield return driver.WaitFor(() => Application.loadedLevelName == level, 5, "the level " + level);
                yield return null;
                int count = Object.FindObjectsOfType(typeof(GameObject)).Length;
                Debug.Log("level " + level + ": loaded (" + count + " objects)");
                // The modal screens' blocker, off until a screen opens over the level.
                Transform blocker = Camera.main != null ? Camera.main.transform.Find(GameLiterals.InputBlocker) : null;
                Collider blocks = blocker != null ? blocker.GetComponent<Collider>() : null;
                driver.Check(blocks != null && !blocks.enabled, level + "'s main camera has its disabled " + GameLiterals.InputBlocker);
                // Where the main camera takes touches for the props, its ray meets the blocker first.
                WidgetCamera touches = Camera.main.GetComponent<WidgetCamera>();
                int layer = LayerMask.NameToLayer(GameLiterals.Layers.TouchBlocker);
                driver.Check(blocker.gameObject.layer == layer && (touches == null || (touches.eventReceiverMask & Camera.main.cullingMask & 1 << layer) != 0),
                             level + "'s blocker is on its own layer, which the main camera's touches reach");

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

                foreach (GameObject site in GameObject.FindGameObjectsWithTag(TagNames.enemySpawn))
                    sites.Add(site.name);
                if (level == "Area1")
                    yield return CheckArea1(driver);
            }
            CheckRandomSpawnSites(driver, sites);
        }

        // Each row of the random-spawn table (its source, staged for the test project) names a
        // spawn point of a level, as the level set-up finds them by name among the tagged ones.
        static void CheckRandomSpawnSites(ScenarioDriver driver, System.Collections.Generic.List<string> sites)
        {
            var source = (TextAsset)Resources.Load("fixtures/tablesources/39-randomspawns");
            driver.Check(source != null, "the random-spawn table's source is staged");
            string[] lines = source.text.Replace("\r", "").Split('\n');
            for (int i = 1; i < lines.Length; ++i)
            {
                string name = lines[i].Split('\t')[0];
                if (name.Length > 0)
                    driver.Check(sites.Contains(name), "the random spawn " + name + " is a spawn point of a level");
            }
        }

        static IEnumerator CheckArea1(ScenarioDriver driver)
        {
            OverviewCamera.HoldArea1();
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
