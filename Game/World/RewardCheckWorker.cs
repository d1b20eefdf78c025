namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class RewardCheckWorker
    {
        public void Run()
        {
            throw new NotBuiltException("RewardCheckWorker.Run");
        }
    }
}
