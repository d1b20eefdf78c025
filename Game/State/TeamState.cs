using System.Collections.Generic;

namespace TarneGame
{
    // The five capture points of the team mode and its two sides. The central game object makes it
    // when that mode starts; the network handlers fill it.
    public class TeamState
    {
        public const int PointCount = 5;

        public readonly Dictionary<int, TargetPointInfo> points = new Dictionary<int, TargetPointInfo>();
        public readonly TeamRecord team0 = new TeamRecord { Team = 0 };
        public readonly TeamRecord team1 = new TeamRecord { Team = 1 };
        // The score both sides play to, as message 303 gives it.
        public short total;

        // Whether point kind may be taken now, in the current level.
        public bool CanTarget(int kind)
        {
            return CanTarget(kind, GameApp.Instance.GetWorldState().LevelId);
        }

        // Levels 47 and 48 allow kind 2 only. A point the table lacks answers false.
        public bool CanTarget(int kind, int levelId)
        {
            if ((levelId == 47 || levelId == 48) && kind != 2)
                return false;
            switch (kind)
            {
                case 0: return Is(1, 2);
                case 1: return Is(2, 2) && Is(0, 1);
                case 2: return Is(3, 2) && Is(1, 1);
                case 3: return Is(4, 2) && Is(2, 1);
                case 4: return Is(3, 1);
                default: return false;
            }
        }

        bool Is(int point, int owner)
        {
            TargetPointInfo info;
            if (!points.TryGetValue(point, out info))
            {
                NetLog.Warning("team: no capture point " + point + "; nothing can be targeted through it");
                return false;
            }
            return info.State == owner;
        }

        // Row r of the pattern table: every point present with the row's owner.
        public bool MatchesPattern(int row)
        {
            for (int j = 0; j < GameLimits.teamPatterns.GetLength(1); ++j)
            {
                TargetPointInfo info;
                if (!points.TryGetValue(j, out info) || info.State != GameLimits.teamPatterns[row, j])
                    return false;
            }
            return true;
        }
    }
}
