using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using TarneEngine;

namespace GameScripts
{
    // Called by the native runtime tests. A namespace of its own, as a game script has: frames of
    // the engine namespaces are stripped from logged traces, and the test host leaves it alone.
    public static class NativeTestFixtures
    {
        // Line of the throw below, recorded just before it.
        public static int s_ThrowLine;

        public static void ThrowFromTestAssembly()
        {
            s_ThrowLine = new StackFrame(0, true).GetFileLineNumber() + 1;
            throw new InvalidOperationException("thrown by the test assembly");
        }

        public static bool ReturnsTrue() { return true; }
        public static bool ReturnsFalse() { return false; }

        public static bool ThrowsInsteadOfTrue()
        {
            throw new InvalidOperationException("no answer");
        }

        public static void WriteThroughLogWriter()
        {
            TarneLogWriter writer = new TarneLogWriter();
            writer.Write('x');
            writer.Write("100% of %s and %d\n");
            writer.Write((string)null);
        }

        public static void WriteToConsole()
        {
            Console.WriteLine("console {0}% line", 100);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static void EmptyStatic()
        {
        }

        public static void CallEmptyManaged(int count)
        {
            for (int i = 0; i < count; i++)
                EmptyStatic();
        }

        // Internal call with no work, bound by the benchmark.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void EmptyInternalCall();

        public static void CallEmptyInternal(int count)
        {
            for (int i = 0; i < count; i++)
                EmptyInternalCall();
        }
    }
}
