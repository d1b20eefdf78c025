namespace TarneEngine
{
    // A touch that was not updated during a frame reads as Stationary.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }
}
