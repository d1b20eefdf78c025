namespace TarneGame
{
    // What a HoldButtonNotifier reports.
    public enum HoldEventKind
    {
        Tap = 0,
        HoldReached = 1,
        ReleasedAfterHold = 2,
        ReleaseDelayElapsed = 3,
        WidgetEvent = 4,
    }
}
