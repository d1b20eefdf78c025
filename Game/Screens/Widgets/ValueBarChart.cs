namespace TarneGame
{
    // A row of weights read as consecutive bars, replaceable as a whole: each set of values is a
    // picker of its own.
    public class ValueBarChart
    {
        WeightedPicker mPicker = new WeightedPicker(new int[0]);

        public ValueBarChart()
        {
        }

        public ValueBarChart(int[] weights)
        {
            SetValues(weights);
        }

        public int Total { get { return mPicker.Total; } }

        public void SetValues(int[] weights)
        {
            mPicker = new WeightedPicker(weights ?? new int[0]);
        }

        // -1 past the last bar or for no bars.
        public int IndexForValue(int value)
        {
            return mPicker.Pick(value);
        }

        public int PickWeightedIndex()
        {
            return mPicker.PickRandom();
        }
    }
}
