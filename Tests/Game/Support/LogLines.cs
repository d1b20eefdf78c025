using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The texts logged while an action runs.
    public static class LogLines
    {
        public static List<string> While(Action action)
        {
            var lines = new List<string>();
            Application.RegisterLogCallback((text, stack, type) => lines.Add(text));
            try
            {
                action();
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            return lines;
        }

        public static int Count(List<string> lines, string part)
        {
            int n = 0;
            foreach (string line in lines)
                if (line.Contains(part))
                    ++n;
            return n;
        }
    }
}
