using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The hero's zones, the ground check and the level lookups.
    public static class HeroZonesGroundTests
    {
        static LocalHero Hero()
        {
            LocalHero hero = SkillFixture.Hero();
            hero.Bind(SceneObjects.Make("Hero"));
            return hero;
        }

        public static void TheHeroIsPutBackOnTheGroundOnlyWhenItIsFarBelow()
        {
            try
            {
                GameObject ground = SceneObjects.Make("Ground");
                ground.layer = LayerNumbers.groundLayer;
                ground.AddComponent<BoxCollider>().size = new Vector3(20f, 1f, 20f);
                ground.transform.position = new Vector3(0f, -0.5f, 0f);
                var cases = new[] {
                    new { height = 1.5f, answer = true, after = 1.5f, what = "1.5 above: close enough" },
                    // The second ray ends at the hero's feet: it finds ground above him, where he fell through.
                    new { height = -50f, answer = false, after = 0.2f, what = "50 below the ground: put 0.2 above it" },
                    new { height = 50f, answer = true, after = 50f, what = "50 above: the ground is out of both rays" },
                    new { height = 150f, answer = true, after = 150f, what = "no ground within 100 below the point 100 above" },
                };
                LocalHero hero = Hero();
                foreach (var c in cases)
                {
                    hero.transform.position = new Vector3(1f, c.height, 1f);
                    Assert.Equal(c.answer, hero.SnapToGround(), c.what);
                    Assert.Near(c.after, hero.Position.y, 0.001f, c.what + ": height");
                }
            }
            finally
            {
                SceneObjects.Clear();
            }
        }

        public static void ZonesAreHeldOnceAndSyncedWithTheZoneList()
        {
            try
            {
                LocalHero hero = Hero();
                GameObject a = SceneObjects.Make("ZoneA"), b = SceneObjects.Make("ZoneB"), c = SceneObjects.Make("ZoneC");
                GameObject content = SceneObjects.Make("Content");
                content.transform.parent = c.transform;
                hero.AddZone(a);
                hero.AddZone(a);
                Assert.Equal(1, hero.activeZones.Count, "the same zone twice is held once");
                hero.OnLevelStart();
                Assert.True(hero.HasZone(a), "a level entry keeps the zone, which still holds its bundles");
                GameObject holder = SceneObjects.Make("Here");
                holder.AddComponent<ZoneList>().zones = new[] { b, c };
                hero.standingZone = holder;
                hero.SyncCurrentZone();
                Assert.True(!hero.HasZone(a) && hero.HasZone(b) && hero.HasZone(c) && content.activeSelf, "a left, b and c entered");
                hero.standingZone = SceneObjects.Make("NoList");
                hero.SyncCurrentZone();
                Assert.Equal(2, hero.activeZones.Count, "an object without a zone list is skipped");
                hero.ClearZones();
                Assert.Equal(0, hero.activeZones.Count, "cleared");
            }
            finally
            {
                SceneObjects.Clear();
            }
        }

        public static void TheLevelLookupWalksTheTableOncePerLevelAndArea()
        {
            GameConfig config = GameConfig.Instance;
            WorldState world = GameApp.Instance.GetWorldState();
            byte savedLevel = world.levelId;
            var added = new LevelConfig { levelId = 90, areaId = 3, sceneName = "Test90", nextLevelId = 91 };
            config.levels[added.sceneName] = added;
            try
            {
                LocalHero hero = Hero();
                world.levelId = 90;
                hero.data.currentArea = 3;
                LevelConfig first = hero.GetCurrentLevelConfig();
                LevelConfig second = hero.GetCurrentLevelConfig();
                Assert.True(first == added && second == added && hero.levelTableWalks == 1, "found, the second call from the cache");
                world.levelId = 92;
                Assert.True(hero.GetCurrentLevelConfig() == added && hero.levelTableWalks == 2, "no match keeps the last one");
                // Level 90's follow-on, 91, has no configuration: nothing loads.
                world.levelId = 90;
                string scene = Application.loadedLevelName;
                var log = EngineHost.CaptureLog(() => hero.StartSelectedLevel());
                bool logged = false;
                foreach (var line in log)
                    logged |= line.Key == LogType.Error && line.Value.Contains("next level 91");
                Assert.True(logged, "the missing follow-on is logged as an error");
                EngineHost.RunFrame(0.1f);
                Assert.Equal(scene, Application.loadedLevelName, "no level load started");
            }
            finally
            {
                config.levels.Remove(added.sceneName);
                world.levelId = savedLevel;
            }
        }
    }
}
