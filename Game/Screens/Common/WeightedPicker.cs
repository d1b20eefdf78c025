using System;

namespace TarneGame
{
    // Draws an index with a probability proportional to its integer weight. The weights are kept by
    // reference and summed once: a caller that changes them afterwards changes the bars, not the total.
    public class WeightedPicker
    {
        readonly int[] mWeights;
        readonly int mTotal;

        public WeightedPicker(int[] weights)
        {
            if (weights == null)
                throw new ArgumentNullException("weights");
            mWeights = weights;
            foreach (int w in weights)
                mTotal += w;
        }

        public int Total { get { return mTotal; } }

        // The first index whose running sum is strictly above the roll; -1 past the last bar or for no bars.
        public int Pick(int roll)
        {
            int sum = 0;
            for (int i = 0; i < mWeights.Length; ++i)
            {
                sum += mWeights[i];
                if (sum > roll)
                    return i;
            }
            return -1;
        }

        // Zero weights are never drawn; with a total of 0 the roll is 0 and nothing is picked.
        public int PickRandom()
        {
            return Pick(TarneEngine.Random.Range(0, mTotal));
        }
    }
}
