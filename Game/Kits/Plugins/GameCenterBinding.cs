using System;
using TarneEngine;
using TarneEngine.SocialPlatforms.GameCenter;

namespace TarneKits
{
    // The achievements binding the game calls, over the engine's game centre. Off the device
    // player the answers are false and the requests do nothing.
    public static class GameCenterBinding
    {
        static GameCenterPlatform s_Platform;

        static GameCenterPlatform Platform
        {
            get
            {
                if (Application.platform != RuntimePlatform.IPhonePlayer)
                    return null;
                if (s_Platform == null)
                    s_Platform = new GameCenterPlatform();
                return s_Platform;
            }
        }

        public static bool isPlayerAuthenticated()
        {
            GameCenterPlatform platform = Platform;
            return platform != null && platform.localUser.authenticated;
        }

        // The signed-in player's identifier, or null.
        public static string playerIdentifier()
        {
            GameCenterPlatform platform = Platform;
            return platform != null && platform.localUser.authenticated ? platform.localUser.id : null;
        }

        public static void authenticateLocalPlayer()
        {
            GameCenterPlatform platform = Platform;
            if (platform != null)
                platform.Authenticate(platform.localUser, ok => { });
        }

        public static void showAchievements()
        {
            GameCenterPlatform platform = Platform;
            if (platform != null)
                platform.ShowAchievementsUI();
        }

        // percent is clamped to 0..100; NaN counts as 0.
        public static void reportAchievement(string identifier, float percent)
        {
            GameCenterPlatform platform = Platform;
            if (platform == null || string.IsNullOrEmpty(identifier))
                return;
            double value = float.IsNaN(percent) ? 0.0 : Math.Max(0.0, Math.Min(100.0, percent));
            platform.ReportProgress(identifier, value, ok => { });
        }
    }
}
