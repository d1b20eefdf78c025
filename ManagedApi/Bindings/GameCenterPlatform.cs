// Internal calls of GameCenterPlatform whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;
using TarneEngine;

namespace TarneEngine.SocialPlatforms.GameCenter
{
    public static partial class GameCenterPlatform
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Authenticate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Authenticated();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_UserName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_UserID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Underage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_UserImage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadFriends();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievementDescriptions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportProgress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportScore();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadScores();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowAchievementsUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowLeaderboardUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadUsers();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ResetAllAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowDefaultAchievementBanner();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowSpecificLeaderboardUI();
    }
}
