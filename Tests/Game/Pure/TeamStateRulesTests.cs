using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The team mode's capture points: owners, which point may be taken, the pattern rows, and the
    // tuning formulas beside them.
    [PureManaged]
    public static class TeamStateRulesTests
    {
        static TeamState Points(params byte[] owners)
        {
            var state = new TeamState();
            for (int i = 0; i < owners.Length; ++i)
                state.points[i] = new TargetPointInfo(null, owners[i], 0, 0);
            return state;
        }

        public static void OwnersAreZeroToTwo()
        {
            var point = new TargetPointInfo("p", 1, 5, 6);
            point.SetState(3);
            Assert.Equal((byte)1, point.State, "3 leaves it unchanged");
            point.SetState(2);
            Assert.Equal((byte)2, point.State, "2 stored");
            point.ValueA = 9;
            Assert.True(point.ValueA == 9 && point.ValueB == 6 && (string)point.Target == "p", "the values");
            var state = new TeamState();
            Assert.True(state.team0.Team == 0 && state.team1.Team == 1 && state.points.Count == 0, "a new state");
        }

        public static void WhichPointMayBeTaken()
        {
            Assert.True(Points(1, 0, 2, 0, 0).CanTarget(1, 1), "1 with points {1, 0, 2, 0, 0}");
            Assert.True(!Points(0, 0, 2, 0, 0).CanTarget(1, 1), "1 with points {0, 0, 2, 0, 0}");
            Assert.True(Points(0, 2, 0, 0, 0).CanTarget(0, 1), "0 when point 1 is side 2's");
            Assert.True(Points(0, 1, 0, 2, 0).CanTarget(2, 1), "2");
            Assert.True(Points(0, 0, 1, 0, 2).CanTarget(3, 1), "3");
            Assert.True(Points(0, 0, 0, 1, 0).CanTarget(4, 1), "4");
            Assert.True(!Points(2, 2, 2, 2, 2).CanTarget(5, 1) && !Points(2, 2, 2, 2, 2).CanTarget(-1, 1), "other kinds");
            Assert.True(!Points(0, 2, 0, 0, 0).CanTarget(0, 47), "0 on level 47, whatever the points");
            Assert.True(Points(0, 1, 0, 2, 0).CanTarget(2, 48), "2 on level 48 follows the rule");
            Assert.True(!Points(0, 2, 0, 1, 0).CanTarget(2, 48), "and refuses by it");
        }

        public static void AMissingPointAnswersFalse()
        {
            using (var log = new NetLogCapture())
            {
                Assert.True(!Points(1, 0).CanTarget(1, 1), "point 2 missing");
                Assert.True(log.Has("no capture point 2"), "logged");
            }
        }

        public static void PatternRows()
        {
            int rows = GameLimits.teamPatterns.GetLength(0);
            Assert.Equal(5, rows, "five rows");
            Assert.Equal(5, GameLimits.teamPatterns.GetLength(1), "of five points");
            for (int r = 0; r < rows; ++r)
            {
                var owners = new byte[5];
                for (int j = 0; j < 5; ++j)
                    owners[j] = GameLimits.teamPatterns[r, j];
                Assert.True(Points(owners).MatchesPattern(r), "row " + r + " matches its own points");
                owners[4] = (byte)(owners[4] == 1 ? 2 : 1);
                Assert.True(!Points(owners).MatchesPattern(r), "row " + r + " refuses another owner");
            }
            Assert.True(!Points(1, 1, 1).MatchesPattern(0), "a missing point matches no row");
        }

        public static void TuningFormulas()
        {
            Assert.Equal(344, TuningConstants.VersusValue(1000), "1000^0.65 / 2 + 300");
            Assert.Near(10f, TuningConstants.PowerScore(1f), 1e-5f, "1^0.3 × 10");
            Assert.Exactly(1f, TuningConstants.Div12(12f), "12 / 12");
            Assert.Exactly(2f, TuningConstants.Div8(16f), "16 / 8");
            Assert.Exactly(12f, TuningConstants.Times6(2f), "2 × 6");
            Assert.Near(0.67f, TuningConstants.Times067(1f), 1e-6f, "0.67");
            Assert.True(TuningConstants.C3 == 20f && TuningConstants.C14 == 2.5f && TuningConstants.C15 == 3.5f, "the weapons' constants");
            Assert.True(new ShortValue(7).Value == 7, "a 16-bit box");
        }
    }
}
