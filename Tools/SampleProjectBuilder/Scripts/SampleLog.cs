using TarneEngine;

namespace SampleScripts
{
    // One line in the engine's console.
    public static class SampleLog
    {
        public static void Line(string text)
        {
            TarneLogWriter.WriteStringToTarneLog(text + "\n");
        }
    }
}
