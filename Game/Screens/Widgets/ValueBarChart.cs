namespace TarneGame
{
    // A row of weights read as consecutive bars: a value falls in the first bar whose running sum
    // exceeds it; a weighted pick draws a value below the total.
    public class ValueBarChart
    {
        int[] mWeights = new int[0];
        int mTotal;

        public ValueBarChart()
        {
        }

        public ValueBarChart(int[] weights)
        {
            SetValues(weights);
        }

        public int Total { get { return mTotal; } }

        public void SetValues(int[] weights)
        {
            mWeights = weights ?? new int[0];
            mTotal = 0;
            foreach (int w in mWeights)
                mTotal += w;
        }

        // -1 past the last bar or for no bars.
        public int IndexForValue(int value)
        {
            int sum = 0;
            for (int i = 0; i < mWeights.Length; ++i)
            {
                sum += mWeights[i];
                if (sum > value)
                    return i;
            }
            return -1;
        }

        public int PickWeightedIndex()
        {
            return IndexForValue(TarneEngine.Random.Range(0, mTotal));
        }
    }
}
