namespace TarneGame.Bot
{
    // The input's quit only bounds a leg whose step ends the run itself: a run that ends there left
    // the step unfinished, which would pass unseen though its later steps never ran.
    public static class LegBound
    {
        // From the step's OnApplicationQuit: `unfinished` when it neither finished nor failed.
        public static void AtQuit(bool unfinished, string step)
        {
            if (unfinished)
                FlowLog.Write(step + ": failed: the run ended before the step did");
        }
    }
}
