using System.Collections.Generic;

namespace TarneGame
{
    // Two lists of "key=value" lines, read out as pairs.
    public class TextPairStore
    {
        public readonly List<string> firstLines = new List<string>();
        public readonly List<string> secondLines = new List<string>();

        public List<TextPair> FirstPairs() { return Pairs(firstLines); }
        public List<TextPair> SecondPairs() { return Pairs(secondLines); }
        public void SetFirstLines(IEnumerable<string> lines) { Set(firstLines, lines); }
        public void SetSecondLines(IEnumerable<string> lines) { Set(secondLines, lines); }

        static List<TextPair> Pairs(List<string> lines)
        {
            var pairs = new List<TextPair>(lines.Count);
            foreach (string line in lines)
            {
                var pair = new TextPair();
                pair.Parse(line);
                pairs.Add(pair);
            }
            return pairs;
        }

        static void Set(List<string> list, IEnumerable<string> lines)
        {
            list.Clear();
            if (lines != null)
                list.AddRange(lines);
        }
    }
}
