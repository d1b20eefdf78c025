namespace TarneGame
{
    // What one reward source granted in one check, for the screens to announce.
    public class RewardCredit
    {
        public string source;
        public int amount;

        public RewardCredit(string creditSource, int creditAmount)
        {
            source = creditSource;
            amount = creditAmount;
        }
    }
}
