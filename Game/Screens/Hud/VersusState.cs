using System.Collections.Generic;

namespace TarneGame
{
    // The versus scoreboard: two teams with their players' lines, the team scores and the map
    // points, rebuilt from the match state and the world's units.
    public class VersusState
    {
        const int kMaxInterval = 65536;

        public VersusState()
        {
            TeamA = new VersusTeamBoard();
            TeamB = new VersusTeamBoard();
            Points = new List<VersusPoint>();
        }

        // Players of team 0 and points of owner 1.
        public VersusTeamBoard TeamA { get; set; }
        // Players of team 1 and points of owner 2.
        public VersusTeamBoard TeamB { get; set; }
        public List<VersusPoint> Points { get; set; }
        // The two sides of the result dialog, refilled from the boards when it opens.
        public readonly TeamResult ResultA = new TeamResult();
        public readonly TeamResult ResultB = new TeamResult();
        public bool Visible { get; set; }
        public int Interval { get; set; }
        public bool Flag { get; set; }

        public void SetVisible(bool visible)
        {
            if (visible)
            {
                TeamA.Value2 = 0;
                TeamB.Value2 = 0;
            }
            Visible = visible;
        }

        public void Reset()
        {
            Interval = 2;
            Flag = false;
            SetVisible(true);
            Clear();
        }

        public void Clear()
        {
            foreach (VersusTeamBoard board in new[] { TeamA, TeamB })
            {
                board.PointCount = 0;
                board.Score = 0;
                board.Members.Clear();
            }
            Points.Clear();
        }

        public void FillResults()
        {
            ResultA.Fill(TeamA);
            ResultB.Fill(TeamB);
        }

        public void DoubleInterval()
        {
            Interval = Interval >= kMaxInterval / 2 ? kMaxInterval : 2 * Interval;
        }

        public void Rebuild()
        {
            GameApp app = GameApp.Instance;
            VersusMatchState match = app.versusMatch;
            Clear();
            foreach (KeyValuePair<int, VersusMatchState.PointEntry> point in match.points)
                AddPoint(point.Value, match.GetPointFlag(point.Key));
            TeamA.Score = match.scoreA;
            TeamB.Score = match.scoreB;
            // A match the server scores (302, 303) lives in the team state: its points and scores.
            if (match.points.Count == 0)
                AddTeamState(app.teamState);
            WorldState world = app.worldState;
            if (world != null)
            {
                AddPlayer(world.LocalPlayer);
                foreach (Player unit in world.Units)
                    AddPlayer(unit);
            }
            TeamA.SortAndRank();
            TeamB.SortAndRank();
        }

        // The team mode's capture points in key order (the server's points value is the progress
        // and its extra value the maximum, each flagged while its owner's hold is being reversed)
        // and the two sides' scores.
        public void AddTeamState(TeamState team)
        {
            if (team == null)
                return;
            TeamA.Score = team.team0.TeamValue;
            TeamB.Score = team.team1.TeamValue;
            for (int key = 0; key < TeamState.PointCount; ++key)
            {
                TargetPointInfo info;
                if (team.points.TryGetValue(key, out info) && info != null)
                    AddPoint(new VersusMatchState.PointEntry { owner = info.State, progress = info.ValueA, maximum = info.ValueB, id = key },
                             IsHoldReversing(info.State, info.ValueA));
            }
        }

        // The progress is signed toward side A (1): an owned point whose progress leans to the
        // other side is being taken from its owner.
        public static bool IsHoldReversing(byte owner, short progress)
        {
            return owner == 1 ? progress < 0 : owner == 2 && progress > 0;
        }

        public void AddPoint(VersusMatchState.PointEntry entry, bool flag)
        {
            Points.Add(new VersusPoint { Owner = entry.owner, Flag = flag, Progress = entry.progress, Maximum = entry.maximum, Id = entry.id });
            if (entry.owner == 1)
                ++TeamA.PointCount;
            else if (entry.owner == 2)
                ++TeamB.PointCount;
        }

        // Team 0 to TeamA, 1 to TeamB; any other team (and no player) adds nothing.
        public void AddPlayer(Player player)
        {
            if (player == null)
                return;
            VersusTeamBoard board = player.team == 0 ? TeamA : player.team == 1 ? TeamB : null;
            if (board == null)
                return;
            CharacterRecord record = player.data != null ? player.data.record : null;
            board.Members.Add(new UserStateHUD.VSUserState {
                Shown = true,
                ClassSprite = UserStateHUD.GetPortraitSpriteOfClass(record != null ? record.Job : 0),
                Name = player.displayName,
                Stat1 = player.counterA,
                Stat2 = player.counterB,
                Stat3 = player.counterC,
                Score = player.counterD,
                Stat4 = player.counterE,
                IsCompanion = player is LocalHero,
            });
        }
    }
}
