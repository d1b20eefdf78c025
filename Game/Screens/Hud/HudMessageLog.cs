using System.Collections.Generic;

namespace TarneGame
{
    // The last lines of the in-game message log, oldest first, and whether the log panel has
    // read them since the last change.
    public class HudMessageLog
    {
        public const int Capacity = 30;
        readonly List<string> lines = new List<string>(Capacity);
        bool isRead = true;

        public void AddLine(string line)
        {
            if (lines.Count == Capacity)
                lines.RemoveAt(0);
            lines.Add(line);
            isRead = false;
        }

        // The list itself, not a copy.
        public List<string> TakeLines()
        {
            isRead = true;
            return lines;
        }

        public bool IsRead()
        {
            return isRead;
        }

        public void Clear()
        {
            lines.Clear();
            isRead = false;
        }
    }
}
