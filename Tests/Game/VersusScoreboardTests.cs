using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The versus scoreboard: the interval's cap, players and points by team, a team point's reversed
    // hold, and ranks of equal scores.
    public static class VersusScoreboardTests
    {
        public static void TheIntervalDoublesUpToItsCap()
        {
            var versus = new VersusState();
            versus.Reset();
            Assert.True(versus.Interval == 2 && versus.Visible && !versus.Flag, "reset: 2, visible");
            for (int expected = 4; expected <= 65536; expected *= 2)
            {
                versus.DoubleInterval();
                Assert.Equal(expected, versus.Interval, "doubled");
            }
            versus.DoubleInterval();
            Assert.Equal(65536, versus.Interval, "stays at the cap");
        }

        public static void PlayersAndPointsCountOnlyForTheirTeams()
        {
            var versus = new VersusState();
            versus.AddPlayer(new Player { team = 2, displayName = "Neutral" });
            versus.AddPlayer(new Player { team = 0, displayName = "A" });
            versus.AddPlayer(new Player { team = 1, displayName = "B" });
            versus.AddPlayer(null);
            Assert.True(versus.TeamA.Members.Count == 1 && versus.TeamB.Members.Count == 1 && versus.TeamA.Members[0].Name == "A", "team 2 on neither board");
            versus.AddPoint(new VersusMatchState.PointEntry { owner = 0, id = 1 }, false);
            versus.AddPoint(new VersusMatchState.PointEntry { owner = 1, id = 2, progress = -30, maximum = 100 }, true);
            versus.AddPoint(new VersusMatchState.PointEntry { owner = 2, id = 3 }, false);
            Assert.True(versus.Points.Count == 3 && versus.TeamA.PointCount == 1 && versus.TeamB.PointCount == 1, "a neutral point counts for no team");
            Assert.True(versus.Points[1].Progress == -30f && versus.Points[1].Maximum == 100f && versus.Points[1].Flag, "the point's values");
        }

        // The team mode's points come from the server's board, whose progress leans toward side A
        // when positive: a point is flagged only while its owner's hold is being taken.
        public static void ATeamPointIsFlaggedWhileItsOwnersHoldIsReversed()
        {
            var team = new TeamState();
            // owner, progress, flagged
            int[,] cases = { { 1, -20, 1 }, { 1, 0, 0 }, { 2, 20, 1 }, { 2, -40, 0 }, { 0, -20, 0 } };
            for (int i = 0; i < cases.GetLength(0); ++i)
                team.points[i] = new TargetPointInfo(null, (byte)cases[i, 0], (short)cases[i, 1], 100);
            var versus = new VersusState();
            versus.AddTeamState(team);
            Assert.Equal(TeamState.PointCount, versus.Points.Count, "the board's points in key order");
            for (int i = 0; i < versus.Points.Count; ++i)
                Assert.Equal(cases[i, 2] == 1, versus.Points[i].Flag, "owner " + cases[i, 0] + " at progress " + cases[i, 1]);
        }

        public static void EqualScoresGetDistinctConsecutiveRanksInListOrder()
        {
            var board = new VersusTeamBoard();
            int[] scores = { 5, 9, 5, 9, 1 };
            for (int i = 0; i < scores.Length; ++i)
                board.Members.Add(new UserStateHUD.VSUserState { Name = "p" + i, Score = scores[i] });
            board.SortAndRank();
            string order = "";
            for (int i = 0; i < board.Members.Count; ++i)
            {
                Assert.Equal(i + 1, board.Members[i].Rank, "rank " + (i + 1));
                order += board.Members[i].Name + " ";
            }
            Assert.Equal("p1 p3 p0 p2 p4 ", order, "highest first, equal scores in list order");
        }

        public static void ARebuildReadsTheMatchAndTheWorld()
        {
            VersusMatchState match = GameApp.Instance.versusMatch;
            match.points.Clear();
            match.points[7] = new VersusMatchState.PointEntry { owner = 2, id = 7 };
            match.reversedPoints.Add(7);
            match.scoreA = 3;
            match.scoreB = 12;
            var versus = new VersusState();
            versus.TeamA.Members.Add(new UserStateHUD.VSUserState());
            try
            {
                versus.Rebuild();
                Assert.True(versus.TeamA.Score == 3 && versus.TeamB.Score == 12 && versus.TeamB.PointCount == 1 && versus.Points[0].Flag, "scores and the reversed point");
                Assert.True(versus.TeamA.Members.TrueForAll(m => m.Name != null || m.Rank > 0), "the old members went");
            }
            finally
            {
                match.points.Clear();
                match.reversedPoints.Clear();
                match.scoreA = match.scoreB = 0;
            }
        }
    }
}
