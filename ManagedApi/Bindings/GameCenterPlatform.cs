using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace TarneEngine.SocialPlatforms.GameCenter
{
    // The game centre as a social platform. Requests go to the native layer, which answers later
    // by calling the static entry points below by name, always on the main thread. There is one
    // callback slot per kind of request: a new request replaces the callback of an earlier one.
    public class GameCenterPlatform : ISocialPlatform
    {
        static Action<bool> s_AuthenticateCallback;
        static Action<bool> s_FriendsCallback;
        static Action<IAchievementDescription[]> s_DescriptionsCallback;
        static Action<IAchievement[]> s_AchievementsCallback;
        static Action<bool> s_ProgressCallback;
        static Action<bool> s_ScoreCallback;
        static Action<IScore[]> s_ScoreLoaderCallback;
        static Action<bool> s_LeaderboardCallback;
        static Action<IUserProfile[]> s_UsersCallback;
        static Action<bool> s_ResetCallback;
        static AchievementDescription[] s_DescriptionCache = new AchievementDescription[0];
        static UserProfile[] s_Friends = new UserProfile[0];
        static UserProfile[] s_Users = new UserProfile[0];
        static LocalUser s_LocalUser;
        static List<GcLeaderboard> s_NativeBoards = new List<GcLeaderboard>();

        // Notices of this platform go to the engine's log.
        internal static void Notice(string text)
        {
            Debug.Log(text);
        }

        // ---- entry points of the native layer
        static void AuthenticateCallbackWrapper(int result)
        {
            if (s_AuthenticateCallback == null)
                return;
            RefreshLocalUser();
            s_AuthenticateCallback(result == 1);
        }

        // The native layer's refusal of a friends load before sign-in.
        static void FriendsCallbackWrapper(int result)
        {
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        static void ClearFriends(int size)
        {
            ResizeProfileArray(ref s_Friends, size);
        }

        static void SetFriends(GcUserProfileData data, int index)
        {
            data.StoreInto(ref s_Friends, index);
        }

        static void SetFriendImage(Texture2D texture, int index)
        {
            StoreProfileImage(ref s_Friends, texture, index);
        }

        static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_Friends != null)
                ((LocalUser)localUserInstance).SetFriends(s_Friends);
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        static void ClearUsers(int size)
        {
            ResizeProfileArray(ref s_Users, size);
        }

        static void SetUser(GcUserProfileData data, int index)
        {
            data.StoreInto(ref s_Users, index);
        }

        static void SetUserImage(Texture2D texture, int index)
        {
            StoreProfileImage(ref s_Users, texture, index);
        }

        static void TriggerUsersCallbackWrapper()
        {
            if (s_UsersCallback != null)
                s_UsersCallback(s_Users);
        }

        static void ClearAchievementDescriptions(int size)
        {
            if (s_DescriptionCache == null || s_DescriptionCache.Length != size)
                s_DescriptionCache = new AchievementDescription[size];
        }

        static void SetAchievementDescription(GcAchievementDescriptionData data, int index)
        {
            s_DescriptionCache[index] = data.MakeDescription();
        }

        static void SetAchievementDescriptionImage(Texture2D texture, int index)
        {
            if (s_DescriptionCache == null || index < 0 || index >= s_DescriptionCache.Length)
            {
                Notice("Index of an achievement description image out of range: " + index);
                return;
            }
            if (s_DescriptionCache[index] != null)
                s_DescriptionCache[index].SetImage(texture);
        }

        static void TriggerAchievementDescriptionCallback()
        {
            if (s_DescriptionsCallback == null || s_DescriptionCache == null)
                return;
            if (s_DescriptionCache.Length == 0)
                Notice("No achievement descriptions returned");
            s_DescriptionsCallback(s_DescriptionCache);
        }

        static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_AchievementsCallback == null)
                return;
            if (result.Length == 0)
                Notice("No achievements returned");
            Achievement[] achievements = new Achievement[result.Length];
            for (int i = 0; i < result.Length; i++)
                achievements[i] = result[i].MakeAchievement();
            s_AchievementsCallback(achievements);
        }

        static void ProgressCallbackWrapper(bool success)
        {
            if (s_ProgressCallback != null)
                s_ProgressCallback(success);
        }

        static void ScoreCallbackWrapper(bool success)
        {
            if (s_ScoreCallback != null)
                s_ScoreCallback(success);
        }

        static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_ScoreLoaderCallback == null)
                return;
            Score[] scores = new Score[result.Length];
            for (int i = 0; i < result.Length; i++)
                scores[i] = result[i].MakeScore();
            s_ScoreLoaderCallback(scores);
        }

        static void LeaderboardCallbackWrapper(bool success)
        {
            if (s_LeaderboardCallback != null)
                s_LeaderboardCallback(success);
        }

        static void TriggerResetAchievementCallback(bool result)
        {
            if (s_ResetCallback != null)
                s_ResetCallback(result);
        }

        // ---- the platform
        static ILocalUser localUserInstance
        {
            get
            {
                if (s_LocalUser == null)
                    s_LocalUser = new LocalUser();
                if (Internal_Authenticated() && s_LocalUser.id == SocialPlaceholders.kPlayerID)
                    RefreshLocalUser();
                return s_LocalUser;
            }
        }

        public ILocalUser localUser
        {
            get { return localUserInstance; }
        }

        public void LoadUsers(string[] playerIDs, Action<IUserProfile[]> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(new UserProfile[0]);
                return;
            }
            s_UsersCallback = callback;
            Internal_LoadUsers(playerIDs);
        }

        public void ReportProgress(string id, double percent, Action<bool> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(false);
                return;
            }
            s_ProgressCallback = callback;
            Internal_ReportProgress(id, percent);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(new AchievementDescription[0]);
                return;
            }
            s_DescriptionsCallback = callback;
            Internal_LoadAchievementDescriptions();
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(new Achievement[0]);
                return;
            }
            s_AchievementsCallback = callback;
            Internal_LoadAchievements();
        }

        public IAchievement NewAchievement()
        {
            return new Achievement();
        }

        public void ReportScore(long value, string category, Action<bool> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(false);
                return;
            }
            s_ScoreCallback = callback;
            Internal_ReportScore(value, category);
        }

        public void LoadScores(string category, Action<IScore[]> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(new Score[0]);
                return;
            }
            s_ScoreLoaderCallback = callback;
            Internal_LoadScores(category);
        }

        public ILeaderboard NewLeaderboard()
        {
            return new Leaderboard();
        }

        public void ShowAchievementsUI()
        {
            Internal_ShowAchievementsUI();
        }

        public void ShowLeaderboardUI()
        {
            Internal_ShowLeaderboardUI();
        }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            s_AuthenticateCallback = callback;
            Internal_Authenticate();
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback)
        {
            s_FriendsCallback = callback;
            Internal_LoadFriends();
        }

        public void LoadScores(ILeaderboard board, Action<bool> callback)
        {
            if (!CheckAuthenticated())
            {
                callback(false);
                return;
            }
            s_LeaderboardCallback = callback;
            Leaderboard leaderboard = (Leaderboard)board;
            GcLeaderboard native = new GcLeaderboard(leaderboard);
            s_NativeBoards.Add(native);
            string[] filter = leaderboard.GetPlayerFilter();
            if (filter.Length > 0)
                native.Internal_LoadScoresWithUsers(leaderboard.category, (int)leaderboard.timeScope, filter);
            else
                native.Internal_LoadScores(leaderboard.category, leaderboard.range.from, leaderboard.range.count,
                                           (int)leaderboard.playerScope, (int)leaderboard.timeScope);
        }

        public bool IsLoading(ILeaderboard board)
        {
            if (!CheckAuthenticated())
                return false;
            foreach (GcLeaderboard native in s_NativeBoards)
                if (native.Contains((Leaderboard)board))
                    return native.Loading();
            return false;
        }

        public static void ResetAllAchievements(Action<bool> callback)
        {
            s_ResetCallback = callback;
            Internal_ResetAllAchievements();
        }

        // True makes the platform show its own banner when an achievement is completed.
        public static void ShowDefaultAchievementBanner(bool value)
        {
            Internal_ShowDefaultAchievementBanner(value);
        }

        public static void ShowSpecificLeaderboardUI(string category, TimeScope timeScope)
        {
            Internal_ShowSpecificLeaderboardUI(category, (int)timeScope);
        }

        static void RefreshLocalUser()
        {
            if (s_LocalUser == null)
                s_LocalUser = new LocalUser();
            s_LocalUser.SetAuthenticated(Internal_Authenticated());
            s_LocalUser.SetUserName(Internal_UserName());
            s_LocalUser.SetUserID(Internal_UserID());
            s_LocalUser.SetUnderage(Internal_Underage());
            s_LocalUser.SetImage(Internal_UserImage());
        }

        bool CheckAuthenticated()
        {
            if (localUser.authenticated)
                return true;
            Notice("Not authenticated to the game centre: sign the local player in first");
            return false;
        }

        static void ResizeProfileArray(ref UserProfile[] array, int size)
        {
            if (array == null || array.Length != size)
                array = new UserProfile[size];
        }

        static void StoreProfileImage(ref UserProfile[] array, Texture2D texture, int index)
        {
            if (array == null || index < 0 || index >= array.Length)
            {
                Notice("Index of a player image out of range: " + index);
                Notice("The image is dropped");
                return;
            }
            if (array[index] != null)
                array[index].SetImage(texture);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Authenticate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_Authenticated();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_UserName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_UserID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_Underage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Texture2D Internal_UserImage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadFriends();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievementDescriptions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportProgress(string id, double progress);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportScore(long score, string category);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadScores(string category);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowAchievementsUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowLeaderboardUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadUsers(string[] userIds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ResetAllAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowDefaultAchievementBanner(bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowSpecificLeaderboardUI(string category, int timeScope);
    }
}
