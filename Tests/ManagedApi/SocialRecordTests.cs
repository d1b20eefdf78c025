using System;
using TarneEngine.SocialPlatforms;
using TarneEngine.SocialPlatforms.GameCenter;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The Social API's records and the conversions from the game centre's marshalling records.
    [PureManaged]
    public static class SocialRecordTests
    {
        public static void ScoresJoinTheirWordsAsOneSignedValue()
        {
            long[,] cases = {
                { 0, unchecked((int)0x80000000), 2147483648L },
                { -1, -1, -1L },
                { 1, 5, 0x100000005L },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                GcScoreData data = new GcScoreData { m_ValueHigh = (int)cases[i, 0], m_ValueLow = (int)cases[i, 1],
                                                     m_Category = "arena", m_PlayerID = "G:1", m_Rank = 3, m_Date = 86400 };
                Score score = data.MakeScore();
                Assert.Equal(cases[i, 2], score.value, "value of case " + i);
                Assert.Equal(new DateTime(1970, 1, 2), score.date, "date from seconds since 1970");
                Assert.Equal(3, score.rank, "rank");
            }
        }

        public static void OnlyTheValueOneMakesAFriendAndDatesStartIn1970()
        {
            Assert.True(new GcUserProfileData { m_IsFriend = 1 }.MakeProfile().isFriend, "1 is a friend");
            Assert.True(!new GcUserProfileData { m_IsFriend = 2 }.MakeProfile().isFriend, "2 is not");
            Assert.Equal(PlayerState.Offline, new GcUserProfileData().MakeProfile().state, "state of a made profile");
            Achievement achievement = new GcAchievementData { m_Identifier = "dragon", m_Completed = 2, m_Hidden = 0 }.MakeAchievement();
            Assert.Equal(new DateTime(1970, 1, 1), achievement.lastReportedDate, "date 0");
            Assert.True(achievement.completed && !achievement.hidden, "non-zero flags are true");
        }

        public static void NewRecordsStartFromTheirPlaceholders()
        {
            Leaderboard board = new Leaderboard();
            Assert.Equal(1, board.range.from, "range from");
            Assert.Equal(10, board.range.count, "range count");
            Assert.Equal(TimeScope.AllTime, board.timeScope, "time scope");
            Assert.Equal(PlayerScope.Everybody, board.playerScope, "player scope");
            Assert.Equal(0, board.scores.Length, "no scores");
            Assert.Equal(0L, board.localPlayerScore.value, "a local score of 0");
            LocalUser user = new LocalUser();
            Assert.True(!user.authenticated && user.friends.Length == 0, "signed out, no friends");
            Assert.Equal(new Score("x", 1).playerID, user.id, "the placeholder id is shared with scores");
            Achievement achievement = new Achievement("dragon", 50.0);
            Assert.Equal(DateTime.MinValue, achievement.lastReportedDate, "never reported");
        }
    }
}
