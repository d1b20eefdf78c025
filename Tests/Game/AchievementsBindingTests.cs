using TarneEngine;
using TarneEngine.SocialPlatforms;
using TarneEngine.SocialPlatforms.GameCenter;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The binding against the host's in-process game centre; answers come with the frames.
    public static class AchievementsBindingTests
    {
        static IAchievement[] Loaded()
        {
            IAchievement[] achievements = null;
            new GameCenterPlatform().LoadAchievements(loaded => achievements = loaded);
            MainLoop.RunFrames(3);
            return achievements;
        }

        public static void SigningInAndReportingHalfShowsHalf()
        {
            MainLoop.ResetServices();
            Assert.True(!GameCenterBinding.isPlayerAuthenticated(), "not signed in");
            GameCenterBinding.authenticateLocalPlayer();
            MainLoop.RunFrames(3);
            Assert.True(GameCenterBinding.isPlayerAuthenticated(), "signed in");
            GameCenterBinding.reportAchievement("explorer", 50f);
            MainLoop.RunFrames(5);
            IAchievement[] achievements = Loaded();
            Assert.True(achievements != null && achievements.Length == 1, "one achievement");
            Assert.Equal("explorer", achievements[0].id, "its id");
            Assert.Equal(50.0, achievements[0].percentComplete, "half done");
            Assert.True(!achievements[0].completed, "not completed");
        }

        public static void OutOfRangeAndNaNPercentsAreClamped()
        {
            MainLoop.ResetServices();
            GameCenterBinding.authenticateLocalPlayer();
            MainLoop.RunFrames(3);
            GameCenterBinding.reportAchievement("nothing", float.NaN);
            MainLoop.RunFrames(5);
            GameCenterBinding.reportAchievement("everything", 250f);
            MainLoop.RunFrames(5);
            IAchievement[] achievements = Loaded();
            Assert.True(achievements != null && achievements.Length == 2, "two achievements: " + (achievements == null ? -1 : achievements.Length));
            foreach (IAchievement achievement in achievements)
                Assert.Equal(achievement.id == "nothing" ? 0.0 : 100.0, achievement.percentComplete, achievement.id);
            GameCenterBinding.showAchievements();
            MainLoop.RunFrames(1);
        }
    }
}
