using System;

namespace TarneEngine.TestSupport
{
    // Marks a test class whose members touch no internal call: it also runs under plain mono.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class PureManagedAttribute : Attribute
    {
    }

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

        // Same bits (0 apart from -0), or both NaN: for results the rules define exactly.
        public static void Exactly(float expected, float actual, string what)
        {
            bool same = float.IsNaN(expected) ? float.IsNaN(actual) : BitConverter.SingleToInt32Bits(expected) == BitConverter.SingleToInt32Bits(actual);
            if (!same)
                throw new Exception(string.Format("{0}: expected {1:R}, got {2:R}", what, expected, actual));
        }

        public static void Near(float expected, float actual, float tolerance, string what)
        {
            if (!(Math.Abs(expected - actual) <= tolerance))
                throw new Exception(string.Format("{0}: expected {1:R} within {2}, got {3:R}", what, expected, tolerance, actual));
        }

        public static void Near(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            for (int i = 0; i < 3; i++)
                Near(expected[i], actual[i], tolerance, what + " [" + i + "]");
        }

        public static void Near(Quaternion expected, Quaternion actual, float tolerance, string what)
        {
            Near(expected.x, actual.x, tolerance, what + " x");
            Near(expected.y, actual.y, tolerance, what + " y");
            Near(expected.z, actual.z, tolerance, what + " z");
            Near(expected.w, actual.w, tolerance, what + " w");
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

        public static void Throws<TException>(Action action, string message, string what) where TException : Exception
        {
            try
            {
                action();
            }
            catch (TException e)
            {
                Equal(message, e.Message, what + " message");
                return;
            }
            throw new Exception("expected " + typeof(TException).Name + ": " + what);
        }
    }
}
