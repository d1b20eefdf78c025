using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The bundle registry's counts, preloaded entries and waiting zones; a zone's delayed release
    // and early release; and a bundle that fails to load, which settles instead of waiting forever.
    public static class BundleRegistryZonesTests
    {
        static BundleRegistry Registry
        {
            get
            {
                BundleRegistry r = GameApp.Instance.BundleRegistry;
                r.UnloadAll();
                return r;
            }
        }

        static int Count(string name)
        {
            return GameApp.Instance.BundleRegistry.Find(name).refCount;
        }

        public static void CountsPreloadsAndTheReleaseFault()
        {
            BundleRegistry r = Registry;
            try
            {
                Assert.True(r.IsReady(), "empty: ready");
                r.Acquire("a", 1);
                r.Acquire("a", 1);
                Assert.Equal("1 2", r.entries.Count + " " + Count("a"), "one entry, count 2");
                Assert.True(!r.IsReady(), "a wanted piece not loaded: not ready");
                r.Release("a");
                r.Release("a");
                Assert.True(Count("a") == 0 && r.entries.Count == 1 && r.IsReady(), "0 and kept; an unwanted piece does not hold readiness");
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => r.Release("a"));
                Assert.True(Count("a") == 0 && log.Count == 1 && log[0].Value.Contains("a"), "a release at 0 stays 0 with an error naming it");
                log = EngineHost.CaptureLog(() => r.Release("unknown"));
                Assert.True(log.Count == 1 && log[0].Value.Contains("unknown"), "an unknown name: an error");

                var preloaded = new BundleEntry { name = "p", kind = 3, refCount = 1, preloaded = true };
                r.AddEntry(preloaded);
                r.AddEntry(preloaded);
                r.Acquire("p", 3);
                Assert.True(Count("p") == 1 && !preloaded.preloaded && r.entries.Count == 2, "the first acquisition takes over the preload");
                r.Acquire("p", 3);
                Assert.Equal(2, Count("p"), "the second raises it");
                Assert.True(!r.HasMainAsset("p") && r.InstantiateGameObject("p") == null && r.InstantiateTexture("none") == null, "nothing loaded: none");
                r.UnloadAll();
                Assert.True(r.entries.Count == 0 && r.IsReady(), "unloaded: empty and ready");
            }
            finally
            {
                r.UnloadAll();
            }
        }

        static LocalHero HeroInWorld()
        {
            LocalHero hero = SkillFixture.Hero();
            GameObject body = SceneObjects.Make("Hero", new Vector3(0f, 500f, 0f));
            body.layer = LayerNumbers.playerBodyLayer;
            body.AddComponent<BoxCollider>();
            hero.Bind(body);
            GameApp.Instance.GetWorldState().LocalPlayer = hero;
            return hero;
        }

        static BundleZone Zone(string piece)
        {
            var zone = SceneObjects.Make("Zone" + piece).AddComponent<BundleZone>();
            zone.pieceNames = new[] { piece };
            return zone;
        }

        static string Key(string piece)
        {
            return GameLiterals.BundleKeys.Of(Application.loadedLevelName, 1, piece);
        }

        // Runs the body with a hero standing in the world and a clean registry, both put back after.
        static void WithHero(System.Action<LocalHero, BundleRegistry> body)
        {
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero saved = world.LocalPlayer;
            BundleRegistry r = Registry;
            try
            {
                SceneObjects.Run(() => body(HeroInWorld(), r));
            }
            finally
            {
                world.LocalPlayer = saved;
                r.UnloadAll();
            }
        }

        public static void ZonesReleaseAfterTheirDelayOrEarlyForANewBundle()
        {
            WithHero((hero, r) => {
                BundleZone a = Zone("A"), b = Zone("B");
                a.OnTriggerEnter(hero.collider);
                a.OnTriggerExit(hero.collider);
                HostClock.Frames(30, 0.1f);
                a.OnTriggerEnter(hero.collider);
                Assert.True(Count(Key("A")) == 1 && !a.releasePending && r.waiters.Count == 0, "back within 5 s: nothing released or acquired");
                a.OnTriggerExit(hero.collider);
                HostClock.Frames(55, 0.1f);
                Assert.True(Count(Key("A")) == 0 && !hero.HasZone(a.gameObject), "more than 5 s out: released");
                a.OnTriggerEnter(hero.collider);
                Assert.Equal(1, Count(Key("A")), "entered again: acquired again");

                b.OnTriggerEnter(hero.collider);
                a.OnTriggerExit(hero.collider);
                b.OnTriggerExit(hero.collider);
                Assert.Equal(2, r.waiters.Count, "both wait");
                r.Acquire(Key("A"), 1);
                Assert.Equal(2, r.waiters.Count, "a known name releases nobody");
                r.Release(Key("A"));
                r.Acquire("new", 4);
                Assert.True(r.waiters.Count == 0 && Count(Key("A")) == 0 && Count(Key("B")) == 0 && !a.releasePending, "a new name releases both first");
                Assert.True(r.entries[r.entries.Count - 1].name == "new", "then it is appended");
                a.OnTriggerEnter(hero.collider);
                Assert.Equal(1, Count(Key("A")), "released early, acquired on re-entry");
            });
        }

        // A spawn point whose roster gains a kind while the hero is inside (a boss drawn after the
        // entry) gives back what the hold took, not the kinds it shows at the release.
        public static void AZoneGivesBackTheEnemyBundlesItTook()
        {
            WithHero((hero, r) => {
                BundleZone zone = Zone("Yard");
                var point = SceneObjects.Make("Site").AddComponent<EnemySpawnPointScript>();
                point.entries.Add(new EnemySpawnEntry { kind = (int)EnemyType.Charger, count = 1 });
                zone.spawnGroups = new[] { point.gameObject };
                zone.OnTriggerEnter(hero.collider);
                string charger = EnemyLiterals.MainBundle((int)EnemyType.Charger);
                Assert.Equal(1, Count(charger), "the roster's kind is held");
                point.entries.Add(new EnemySpawnEntry { kind = (int)EnemyType.Knight, count = 1 });
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(zone.ReleaseAll);
                Assert.True(log.FindAll(l => l.Key == LogType.Error).Count == 0, "no release of a bundle never taken: " + (log.Count > 0 ? log[0].Value : ""));
                Assert.True(Count(charger) == 0 && r.Find(EnemyLiterals.MainBundle((int)EnemyType.Knight)) == null, "what was taken is given back, nothing else");
                zone.OnTriggerEnter(hero.collider);
                Assert.Equal(1, Count(EnemyLiterals.MainBundle((int)EnemyType.Knight)), "the next hold takes the roster as it is then");
            });
        }

        public static void AMissingBundleFailsAndIsSettled()
        {
            BundleRegistry r = Registry;
            try
            {
                SceneObjects.Run(() => {
                    r.Acquire("level_none_piece_missing", 1);
                    Assert.True(!r.IsReady(), "waiting for the piece");
                    SceneObjects.Make("Loader").AddComponent<BackgroundBundleLoader>();
                    BundleEntry entry = r.Find("level_none_piece_missing");
                    for (int i = 0; i < 100 && entry.error == null; ++i)
                    {
                        LoopbackWeb.Pump(100);
                        EngineHost.RunFrame(0.1f);
                    }
                    Assert.True(entry.error != null && entry.bundle == null, "the error is kept in the entry");
                    Assert.True(r.IsReady(), "a failed piece counts as settled");
                    Assert.True(r.FailedBundleOf(0) == null, "no charger bundle failed");
                });
            }
            finally
            {
                r.UnloadAll();
            }
        }

        // A scene's preloader registers its bundles as preloaded entries, each settled: a missing
        // one keeps its error; then it says it is done. One made for another level loads nothing.
        public static void APreloaderRegistersItsBundlesAndIsDone()
        {
            BundleRegistry r = Registry;
            WorldState world = GameApp.Instance.GetWorldState();
            byte level = world.LevelId;
            try
            {
                world.LevelId = 33;
                foreach (int made in new[] { 34, 33 })
                    SceneObjects.Run(() => {
                        GameObject holder = SceneObjects.Make("Preloader");
                        holder.SetActive(false);
                        BundlePreloader preloader = holder.AddComponent<BundlePreloader>();
                        preloader.pieceNames = new[] { "missing" };
                        preloader.sceneId = made;
                        holder.SetActive(true);
                        for (int i = 0; i < 100 && !preloader.IsDone; ++i)
                        {
                            LoopbackWeb.Pump(100);
                            EngineHost.RunFrame(0.1f);
                        }
                        BundleEntry entry = r.entries.Find(e => e.name.EndsWith("missing"));
                        if (made != 33)
                        {
                            Assert.True(!preloader.IsDone && entry == null, "made for level 34: nothing registered in 33");
                            return;
                        }
                        Assert.True(preloader.IsDone, "done");
                        Assert.True(entry != null && entry.preloaded && entry.kind == 1 && entry.refCount == 1, "a preloaded scene piece");
                        Assert.True(entry.bundle == null && entry.error != null && r.IsReady(), "missing: its error kept, settled");
                    });
            }
            finally
            {
                world.LevelId = level;
                r.UnloadAll();
            }
        }
    }
}
