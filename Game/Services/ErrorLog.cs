using System;
using TarneEngine;

namespace TarneGame
{
    // One log line per caught fault: its code, what was running, and the exception's text.
    public static class ErrorLog
    {
        public static void Report(Exception error, int code, string where)
        {
            Debug.LogError("error " + code + ": " + where + ": " + error);
        }

        public static void Report(Exception error, int code)
        {
            Report(error, code, "caught");
        }
    }
}
