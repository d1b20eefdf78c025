using System;

namespace TarneEngine.TestSupport
{
    public static class Assert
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

        public static void Throws<TException>(Action action, string what) where TException : Exception
        {
            try
            {
                action();
            }
            catch (TException)
            {
                return;
            }
            throw new Exception("expected " + typeof(TException).Name + ": " + what);
        }
    }
}
