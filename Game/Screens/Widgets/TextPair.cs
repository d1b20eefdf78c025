using TarneEngine;

namespace TarneGame
{
    // A "key=value" line split at its first separator; a line without one has an empty first part.
    public class TextPair
    {
        public string second = "";
        public string first = "";

        public void Parse(string line)
        {
            line = line ?? "";
            int at = line.IndexOf(GameLiterals.ScreenTexts.PairSeparator, System.StringComparison.Ordinal);
            first = line.Substring(0, at + 1).Replace(GameLiterals.ScreenTexts.PairSeparator, "");
            second = line.Substring(at + 1).Replace(GameLiterals.ScreenTexts.PairLineEnd, "");
            Debug.Log("text pair: " + first + " | " + second);
        }

        public string First() { return first; }
        public string Second() { return second; }
    }
}
