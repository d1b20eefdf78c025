using System.Collections.Generic;

namespace TarneGame
{
    // One team's line-up on the versus scoreboard.
    public class VersusTeamBoard
    {
        static readonly System.Comparison<UserStateHUD.VSUserState> s_ByScore = CompareByScore;

        public VersusTeamBoard()
        {
            Members = new List<UserStateHUD.VSUserState>();
        }

        public List<UserStateHUD.VSUserState> Members { get; set; }
        public int Value1 { get; set; }
        public int Value2 { get; set; }
        public int PointCount { get; set; }
        public int Score { get; set; }

        public void SetShown(bool shown)
        {
            foreach (UserStateHUD.VSUserState member in Members)
                member.Shown = shown;
        }

        // Highest score first; equal scores keep their list order, so the ranks are distinct and
        // consecutive and the comparison is consistent (a comparison that never answers 0 may make
        // the sort fail).
        public void SortAndRank()
        {
            for (int i = 0; i < Members.Count; ++i)
                Members[i].Rank = i;
            Members.Sort(s_ByScore);
            for (int i = 0; i < Members.Count; ++i)
                Members[i].Rank = i + 1;
        }

        // Rank holds the list position while sorting.
        static int CompareByScore(UserStateHUD.VSUserState a, UserStateHUD.VSUserState b)
        {
            if (a.Score != b.Score)
                return a.Score > b.Score ? -1 : 1;
            return a.Rank.CompareTo(b.Rank);
        }
    }
}
