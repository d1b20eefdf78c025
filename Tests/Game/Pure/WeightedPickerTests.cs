using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Cumulative-sum picks over a weight row; the random draw itself needs the host and is checked there.
    [PureManaged]
    public static class WeightedPickerTests
    {
        public static void RollsFallInTheFirstBarWhoseSumExceedsThem()
        {
            var picker = new WeightedPicker(new[] { 3, 0, 2 });
            Assert.Equal(5, picker.Total, "total");
            int[] expected = { 0, 0, 0, 2, 2, -1, -1 };
            for (int roll = 0; roll < expected.Length; ++roll)
                Assert.Equal(expected[roll], picker.Pick(roll), "roll " + roll);
            Assert.Equal(-1, picker.Pick(int.MaxValue), "far past the total");
        }

        public static void NoBarsOrOnlyZeroBarsPickNothing()
        {
            int[][] rows = { new int[0], new[] { 0, 0, 0 } };
            foreach (int[] row in rows)
            {
                var picker = new WeightedPicker(row);
                Assert.Equal(0, picker.Total, row.Length + " bars: total");
                // A draw from [0, 0) is 0.
                Assert.Equal(-1, picker.Pick(0), row.Length + " bars: the draw of an empty range");
            }
        }

        public static void TheTotalIsTakenOnceAndTheRowByReference()
        {
            int[] row = { 1, 1 };
            var picker = new WeightedPicker(row);
            row[0] = 0;
            Assert.Equal(2, picker.Total, "the total of construction");
            Assert.Equal(1, picker.Pick(0), "the changed row is read");
        }
    }
}
