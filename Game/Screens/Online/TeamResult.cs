using System.Collections.Generic;

namespace TarneGame
{
    // One team's side of the versus result: its player lines, whether the score row shows (kind 0
    // or 1), the outcome's badge (1 won, 2 lost, anything else none) and the row's two numbers.
    // The HUD builds and keeps it; the match-end handler sets the outcome.
    public class TeamResult
    {
        public const int Won = 1;
        public const int Lost = 2;

        public readonly List<PlayerStatsRecord> members = new List<PlayerStatsRecord>();
        public int kind;
        public int outcome;
        public int value1;
        public int value2;

        // The board's lines and numbers; the outcome is left as it is.
        public void Fill(VersusTeamBoard board)
        {
            members.Clear();
            if (board == null)
                return;
            foreach (UserStateHUD.VSUserState line in board.Members)
                members.Add(new PlayerStatsRecord {
                    name = line.Name ?? "", classIcon = line.ClassSprite ?? "", isLocalPlayer = line.IsCompanion,
                    rank = line.Rank, score = line.Score, matchValue1 = line.Stat1, matchValue2 = line.Stat2, matchValue3 = line.Stat3,
                    showScore = true,
                });
            value1 = board.Score;
            value2 = board.PointCount;
        }
    }
}
