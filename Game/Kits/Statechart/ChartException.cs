using System;

namespace TarneKits
{
    // A refused chart text: "statechart FILE line N: what".
    public sealed class ChartException : Exception
    {
        public readonly int Line;

        public ChartException(string file, int line, string what)
            : base("statechart " + file + " line " + line + ": " + what)
        {
            Line = line;
        }
    }
}
