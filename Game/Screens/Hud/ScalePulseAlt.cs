namespace TarneGame
{
    // The scale pulse of the second prefab that uses one.
    public class ScalePulseAlt : ScalePulse
    {
    }
}
