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

        public static void Write(string text)
        {
            if (s_Recent.Count == kKept)
                s_Recent.RemoveAt(0);
            s_Recent.Add(text);
            TarneLogWriter.WriteStringToTarneLog("flow: " + text + "\n");
        }

        // Whether a kept line is the text, without copying them: waits ask it every frame.
        public static bool Contains(string text)
        {
            return s_Recent.Contains(text);
        }

        // The last lines written, oldest first, without their "flow: ".
        public static List<string> Recent
        {
            get { return new List<string>(s_Recent); }
        }
    }
}
