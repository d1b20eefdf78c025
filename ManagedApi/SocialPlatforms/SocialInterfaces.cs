using System;

namespace TarneEngine.SocialPlatforms
{
    // The platform-neutral view of a player-services back end, as scripts see it.
    public interface IUserProfile
    {
        string userName { get; }
        string id { get; }
        bool isFriend { get; }
        PlayerState state { get; }
    }

    public interface ILocalUser : IUserProfile
    {
        bool authenticated { get; }
    }

    public interface IAchievement
    {
        string id { get; set; }
        double percentComplete { get; set; }
        bool completed { get; }
        bool hidden { get; }
        DateTime lastReportedDate { get; }
    }

    public interface IAchievementDescription
    {
        string id { get; set; }
        string title { get; }
        string achievedDescription { get; }
        string unachievedDescription { get; }
        bool hidden { get; }
        int points { get; }
    }

    public interface IScore
    {
        // The leaderboard's id.
        string category { get; set; }
        long value { get; set; }
    }

    public interface ILeaderboard
    {
        string category { get; set; }
        PlayerScope playerScope { get; set; }
        Range range { get; set; }
        TimeScope timeScope { get; set; }
    }

    // Requests a platform answers later through the callback it was given.
    public interface ISocialPlatform
    {
        ILocalUser localUser { get; }
        void LoadUsers(string[] playerIDs, Action<IUserProfile[]> callback);
        void ReportProgress(string id, double percent, Action<bool> callback);
        void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback);
        void LoadAchievements(Action<IAchievement[]> callback);
        IAchievement NewAchievement();
        void ReportScore(long value, string category, Action<bool> callback);
        void LoadScores(string category, Action<IScore[]> callback);
        ILeaderboard NewLeaderboard();
        void ShowAchievementsUI();
        void ShowLeaderboardUI();
        void Authenticate(ILocalUser user, Action<bool> callback);
        void LoadFriends(ILocalUser user, Action<bool> callback);
        void LoadScores(ILeaderboard board, Action<bool> callback);
        bool IsLoading(ILeaderboard board);
    }

    // Ranks from, count of them; from is 1-based.
    public struct Range
    {
        public int from;
        public int count;

        public Range(int fromValue, int valueCount)
        {
            from = fromValue;
            count = valueCount;
        }
    }

    // Passed unchanged to the platform's leaderboard time scope.
    public enum TimeScope
    {
        Today = 0,
        Week = 1,
        AllTime = 2,
    }

    // Passed unchanged to the platform's leaderboard player scope.
    public enum PlayerScope
    {
        Everybody = 0,
        FriendsOnly = 1,
    }

    // Presence of a player; every profile made here is Offline.
    public enum PlayerState
    {
        Online = 0,
        Away = 1,
        Busy = 2,
        Offline = 3,
        Playing = 4,
    }
}
