using System;
using System.Runtime.InteropServices;

namespace TarneEngine.SocialPlatforms.GameCenter
{
    // Results as the native game-centre layer fills them, field by field in this order.
    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
        public string m_UserName;
        public string m_UserID;
        public int m_IsFriend; // 1 = friend; no other value counts
        public Texture2D m_Image;

        public UserProfile MakeProfile()
        {
            return new UserProfile(m_UserName, m_UserID, m_IsFriend == 1, PlayerState.Offline, m_Image);
        }

        // Out-of-range indexes are dropped with a notice.
        public void StoreInto(ref UserProfile[] array, int index)
        {
            if (array == null || index < 0 || index >= array.Length)
            {
                GameCenterPlatform.Notice("Index of a player profile out of range: " + index);
                return;
            }
            array[index] = MakeProfile();
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementData
    {
        public string m_Identifier;
        public double m_PercentCompleted;
        public int m_Completed;
        public int m_Hidden;
        public int m_LastReportedDate; // seconds since 1970

        public Achievement MakeAchievement()
        {
            return new Achievement(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                   new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_LastReportedDate));
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementDescriptionData
    {
        public string m_Identifier;
        public string m_Title;
        public Texture2D m_Image;
        public string m_AchievedDescription;
        public string m_UnachievedDescription;
        public int m_Hidden;
        public int m_Points;

        public AchievementDescription MakeDescription()
        {
            return new AchievementDescription(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                              m_UnachievedDescription, m_Hidden != 0, m_Points);
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcScoreData
    {
        public string m_Category;
        public int m_ValueLow;  // taken as unsigned
        public int m_ValueHigh;
        public int m_Date;      // seconds since 1970
        public string m_FormattedValue;
        public string m_PlayerID;
        public int m_Rank;

        public Score MakeScore()
        {
            long value = ((long)m_ValueHigh << 32) + (uint)m_ValueLow;
            return new Score(m_Category, value, m_PlayerID, new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_Date),
                             m_FormattedValue, m_Rank);
        }
    }
}
