namespace TarneGame
{
    // Declared ahead of the player's items: one timed item of the local player's active list.
    public class ActiveItem
    {
        // The type number of the special buff, shown in slot 1.
        public const int SpecialBuffType = 31076;

        public bool expired;
        public int typeNumber;
        public object id;
        // Seconds left before the item expires.
        public float secondsLeft;

        // Rounded up.
        public int GetRemainingSeconds()
        {
            return secondsLeft <= 0f ? 0 : (int)System.Math.Ceiling(secondsLeft);
        }
    }
}
