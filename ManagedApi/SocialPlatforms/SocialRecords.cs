using System;
using System.Text;

namespace TarneEngine.SocialPlatforms
{
    // Texts of the records' placeholders: an id that no platform hands out.
    internal static class SocialPlaceholders
    {
        public const string kPlayerID = "0";
        public const string kUserName = "Uninitialized";
        public const string kAchievementID = "unknown";
        public const string kLeaderboardText = "unknown";
        public const string kSeparator = " - ";

        // The values joined with the separator, in order.
        public static string Join(params object[] values)
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < values.Length; i++)
            {
                if (i > 0)
                    text.Append(kSeparator);
                text.Append(values[i]);
            }
            return text.ToString();
        }
    }

    public class UserProfile : IUserProfile
    {
        string m_UserName;
        string m_ID;
        Texture2D m_Image;
        bool m_IsFriend;
        PlayerState m_State;

        // The image stays null until the platform hands one over.
        public UserProfile()
        {
            m_UserName = SocialPlaceholders.kUserName;
            m_ID = SocialPlaceholders.kPlayerID;
            m_IsFriend = false;
            m_State = PlayerState.Offline;
        }

        public UserProfile(string name, string id, bool isFriend, PlayerState state, Texture2D image)
        {
            m_UserName = name;
            m_ID = id;
            m_IsFriend = isFriend;
            m_State = state;
            m_Image = image;
        }

        public string userName { get { return m_UserName; } }
        public string id { get { return m_ID; } }
        public bool isFriend { get { return m_IsFriend; } }
        public PlayerState state { get { return m_State; } }
        public Texture2D image { get { return m_Image; } }

        public void SetUserName(string name) { m_UserName = name; }
        public void SetUserID(string id) { m_ID = id; }
        public void SetImage(Texture2D image) { m_Image = image; }

        public override string ToString()
        {
            return SocialPlaceholders.Join(id, userName, isFriend, state);
        }
    }

    public class LocalUser : UserProfile, ILocalUser
    {
        IUserProfile[] m_Friends;
        bool m_Authenticated;
        bool m_Underage;

        public LocalUser()
        {
            m_Friends = new UserProfile[0];
            m_Authenticated = false;
            m_Underage = false;
        }

        public IUserProfile[] friends { get { return m_Friends; } }
        public bool authenticated { get { return m_Authenticated; } }
        public bool underage { get { return m_Underage; } }

        public void SetFriends(IUserProfile[] friends) { m_Friends = friends; }
        public void SetAuthenticated(bool value) { m_Authenticated = value; }
        public void SetUnderage(bool value) { m_Underage = value; }
    }

    public class Achievement : IAchievement
    {
        string m_ID;
        double m_PercentComplete;
        bool m_Completed;
        bool m_Hidden;
        DateTime m_LastReportedDate;

        public Achievement(string id, double percentComplete, bool completed, bool hidden, DateTime lastReportedDate)
        {
            m_ID = id;
            m_PercentComplete = percentComplete;
            m_Completed = completed;
            m_Hidden = hidden;
            m_LastReportedDate = lastReportedDate;
        }

        public Achievement(string id, double percent) : this(id, percent, false, false, DateTime.MinValue)
        {
        }

        public Achievement() : this(SocialPlaceholders.kAchievementID, 0.0)
        {
        }

        public string id { get { return m_ID; } set { m_ID = value; } }
        public double percentComplete { get { return m_PercentComplete; } set { m_PercentComplete = value; } }
        public bool completed { get { return m_Completed; } }
        public bool hidden { get { return m_Hidden; } }
        public DateTime lastReportedDate { get { return m_LastReportedDate; } }

        public override string ToString()
        {
            return SocialPlaceholders.Join(id, percentComplete, completed, hidden, lastReportedDate);
        }
    }

    public class AchievementDescription : IAchievementDescription
    {
        string m_ID;
        string m_Title;
        Texture2D m_Image;
        string m_AchievedDescription;
        string m_UnachievedDescription;
        bool m_Hidden;
        int m_Points;

        public AchievementDescription(string id, string title, Texture2D image, string achievedDescription,
                                      string unachievedDescription, bool hidden, int points)
        {
            m_ID = id;
            m_Title = title;
            m_Image = image;
            m_AchievedDescription = achievedDescription;
            m_UnachievedDescription = unachievedDescription;
            m_Hidden = hidden;
            m_Points = points;
        }

        public string id { get { return m_ID; } set { m_ID = value; } }
        public string title { get { return m_Title; } }
        public Texture2D image { get { return m_Image; } }
        public string achievedDescription { get { return m_AchievedDescription; } }
        public string unachievedDescription { get { return m_UnachievedDescription; } }
        public bool hidden { get { return m_Hidden; } }
        public int points { get { return m_Points; } }

        public void SetImage(Texture2D image) { m_Image = image; }

        public override string ToString()
        {
            return SocialPlaceholders.Join(id, title, achievedDescription, unachievedDescription, points, hidden);
        }
    }

    public class Score : IScore
    {
        string m_Category;
        long m_Value;
        string m_PlayerID;
        DateTime m_Date;
        string m_FormattedValue;
        int m_Rank;

        public Score(string category, long value, string playerID, DateTime date, string formattedValue, int rank)
        {
            m_Category = category;
            m_Value = value;
            m_PlayerID = playerID;
            m_Date = date;
            m_FormattedValue = formattedValue;
            m_Rank = rank;
        }

        public Score(string category, long value)
            : this(category, value, SocialPlaceholders.kPlayerID, DateTime.Now, "", -1)
        {
        }

        public string category { get { return m_Category; } set { m_Category = value; } }
        public long value { get { return m_Value; } set { m_Value = value; } }
        public string playerID { get { return m_PlayerID; } }
        public DateTime date { get { return m_Date; } }
        public string formattedValue { get { return m_FormattedValue; } }
        public int rank { get { return m_Rank; } }

        public override string ToString()
        {
            return SocialPlaceholders.Join("Rank: '" + m_Rank + "'", "Value: '" + m_Value + "'",
                                           "Category: '" + m_Category + "'", "PlayerID: '" + m_PlayerID + "'",
                                           "Date: '" + m_Date + "'");
        }
    }

    public class Leaderboard : ILeaderboard
    {
        string m_Category;
        PlayerScope m_PlayerScope;
        Range m_Range;
        TimeScope m_TimeScope;
        bool m_Loading;
        IScore m_LocalPlayerScore;
        IScore[] m_Scores;
        string m_Title;
        uint m_MaxRange;
        string[] m_PlayerIDs;

        public Leaderboard()
        {
            m_Category = SocialPlaceholders.kLeaderboardText;
            m_Title = SocialPlaceholders.kLeaderboardText;
            m_Range = new Range(1, 10);
            m_PlayerScope = PlayerScope.Everybody;
            m_TimeScope = TimeScope.AllTime;
            m_Loading = false;
            m_LocalPlayerScore = new Score(SocialPlaceholders.kLeaderboardText, 0);
            m_MaxRange = 0;
            m_Scores = new Score[0];
            m_PlayerIDs = new string[0];
        }

        public string category { get { return m_Category; } set { m_Category = value; } }
        public PlayerScope playerScope { get { return m_PlayerScope; } set { m_PlayerScope = value; } }
        public Range range { get { return m_Range; } set { m_Range = value; } }
        public TimeScope timeScope { get { return m_TimeScope; } set { m_TimeScope = value; } }
        public bool loading { get { return m_Loading; } }
        public IScore localPlayerScore { get { return m_LocalPlayerScore; } }
        public IScore[] scores { get { return m_Scores; } }
        public string title { get { return m_Title; } }
        public uint maxRange { get { return m_MaxRange; } }

        // Players whose scores alone are asked for; empty asks for the range.
        public void SetPlayerFilter(string[] playerIDs) { m_PlayerIDs = playerIDs ?? new string[0]; }
        public string[] GetPlayerFilter() { return m_PlayerIDs; }
        public void SetLocalPlayerScore(IScore score) { m_LocalPlayerScore = score; }
        public void SetMaxRange(uint maxRange) { m_MaxRange = maxRange; }
        public void SetScores(IScore[] scores) { m_Scores = scores; }
        public void SetTitle(string title) { m_Title = title; }

        public override string ToString()
        {
            return SocialPlaceholders.Join("Category: '" + m_Category + "'", "Title: '" + m_Title + "'",
                                           "Loading: '" + m_Loading + "'", "Range: '" + m_Range.from + "," + m_Range.count + "'",
                                           "MaxRange: '" + m_MaxRange + "'", "Scores: '" + m_Scores.Length + "'",
                                           "PlayerScope: '" + m_PlayerScope + "'", "TimeScope: '" + m_TimeScope + "'",
                                           "Filter: '" + m_PlayerIDs.Length + "'");
        }
    }
}
