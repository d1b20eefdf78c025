using System;

namespace TarneGameContent
{
    // A refusal of a content source, saying where it lies: the file, its line (0: the file as a
    // whole) and, for a table cell, its column (1-based; 0: none).
    public sealed class ContentError : Exception
    {
        public readonly string File;
        public readonly int Line;
        public readonly int Column;

        public ContentError(string file, int line, string message)
            : this(file, line, 0, message)
        {
        }

        public ContentError(string file, int line, int column, string message)
            : base(file + (line > 0 ? ":" + line : "") + ": " + message)
        {
            File = file;
            Line = line;
            Column = column;
        }
    }
}
