using TarneEngine;

namespace TarneGame
{
    // The game's flow lines: what the demo run and the scenarios read to follow the screens.
    public static class FlowLog
    {
        public static void Write(string text)
        {
            TarneLogWriter.WriteStringToTarneLog("flow: " + text + "\n");
        }
    }
}
