using System;

namespace TarneGameContent.Tests
{
    public static class Check
    {
        public static void True(bool condition, string what)
        {
            if (!condition)
                throw new Exception("expected: " + what);
        }

        public static void Equal<T>(T expected, T actual, string what)
        {
            if (!Equals(expected, actual))
                throw new Exception(string.Format("{0}: expected {1}, got {2}", what, expected, actual));
        }

        // The refusal of an action, checked for its place and for a part of its message.
        public static ContentError Refused(Action action, string file, int line, int column, string message, string what)
        {
            try
            {
                action();
            }
            catch (ContentError e)
            {
                Equal(file, e.File, what + ": file");
                Equal(line, e.Line, what + ": line");
                Equal(column, e.Column, what + ": column");
                True(e.Message.Contains(message), what + ": \"" + e.Message + "\" says \"" + message + "\"");
                return e;
            }
            throw new Exception(what + ": expected a refusal");
        }
    }
}
