namespace TarneGame
{
    // Integer draws of the segment generator: [min, max) for min < max, min when they are equal.
    // The game draws from the engine's generator; a layout test from a seeded one.
    public interface IRangeSource
    {
        int Range(int min, int max);
    }

    public sealed class EngineRangeSource : IRangeSource
    {
        public static readonly EngineRangeSource Instance = new EngineRangeSource();

        public int Range(int min, int max)
        {
            return TarneEngine.Random.Range(min, max);
        }
    }
}
