using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The game's flow lines: what the demo run and the scenarios read to follow the screens. The
    // latest ones are kept for the scenarios, which start after the first lines are out.
    public static class FlowLog
    {
        const int kKept = 256;
        static readonly List<string> s_Recent = new List<string>();
        static int s_Written;

        public static void Write(string text)
        {
            if (s_Recent.Count == kKept)
                s_Recent.RemoveAt(0);
            s_Recent.Add(text);
            ++s_Written;
            TarneLogWriter.WriteStringToTarneLog("flow: " + text + "\n");
        }

        // Whether a kept line is the text, without copying them: waits ask it every frame.
        public static bool Contains(string text)
        {
            return s_Recent.Contains(text);
        }

        // How many lines have been written: a mark for ContainsSince.
        public static int Written
        {
            get { return s_Written; }
        }

        // Whether a kept line written after the mark is the text: a line that comes back (a screen
        // opened again) is told from its first time.
        public static bool ContainsSince(int mark, string text)
        {
            int first = s_Written - s_Recent.Count;
            for (int i = System.Math.Max(0, mark - first); i < s_Recent.Count; ++i)
                if (s_Recent[i] == text)
                    return true;
            return false;
        }

        // The last lines written, oldest first, without their "flow: ".
        public static List<string> Recent
        {
            get { return new List<string>(s_Recent); }
        }
    }
}
