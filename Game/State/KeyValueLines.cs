using System.Collections.Generic;
using System.Text;

namespace TarneGame
{
    // The key=value lines of the game's text assets (languages and settings), read from their raw
    // bytes. Control bytes (below 32, line ends and tabs among them) before a line are skipped, so
    // blank lines vanish and CR, LF and CR LF end lines alike; a line that starts with the comment
    // marker is no line. A line holds a pair when it has text before and after its first "="; key and
    // value are trimmed, and a later "=" belongs to the value.
    public static class KeyValueLines
    {
        public const string CommentMarker = "//";

        public struct Line
        {
            // 1-based, counting CR LF as one line end.
            public int Number;
            public string Text;
        }

        public static List<Line> Read(byte[] bytes)
        {
            var lines = new List<Line>();
            int position = 0, number = 1;
            while (true)
            {
                while (position < bytes.Length && bytes[position] < 32)
                {
                    if (bytes[position] == 13 || (bytes[position] == 10 && (position == 0 || bytes[position - 1] != 13)))
                        ++number;
                    ++position;
                }
                if (position >= bytes.Length)
                    return lines;
                int end = position;
                while (end < bytes.Length && bytes[end] != 10 && bytes[end] != 13)
                    ++end;
                string text = Encoding.UTF8.GetString(bytes, position, end - position);
                if (!text.StartsWith(CommentMarker, System.StringComparison.Ordinal))
                    lines.Add(new Line { Number = number, Text = text });
                // The terminating byte stays for the skip above, which counts it.
                position = end;
            }
        }

        public static bool TrySplit(string line, out string key, out string value)
        {
            int equals = line.IndexOf('=');
            if (equals <= 0 || equals == line.Length - 1)
            {
                key = value = null;
                return false;
            }
            key = line.Substring(0, equals).Trim();
            value = line.Substring(equals + 1).Trim();
            return true;
        }

        // The pairs of all lines; a key given twice keeps its later value.
        public static Dictionary<string, string> Table(byte[] bytes)
        {
            var table = new Dictionary<string, string>();
            foreach (Line line in Read(bytes))
            {
                string key, value;
                if (TrySplit(line.Text, out key, out value))
                    table[key] = value;
            }
            return table;
        }
    }
}
