namespace TarneGame
{
    // The outcome of a payment: unsuccessful until set; a failure carries the text the screen shows.
    public class LotteryResult
    {
        public string Message;
        public bool Success;
    }
}
