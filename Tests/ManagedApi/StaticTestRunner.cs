using System;
using System.Reflection;

namespace TarneEngine.TestSupport
{
    // Runs the public static parameterless methods of test classes outside the engine's host,
    // reporting each failure with its exception; the closing line is "N passed, M failed".
    public sealed class StaticTestRunner
    {
        public int Passed { get; private set; }
        public int Failed { get; private set; }

        public void Run(Type tests)
        {
            foreach (MethodInfo method in tests.GetMethods(BindingFlags.Public | BindingFlags.Static | BindingFlags.DeclaredOnly))
            {
                if (method.GetParameters().Length != 0)
                    continue;
                try
                {
                    method.Invoke(null, null);
                    ++Passed;
                }
                catch (TargetInvocationException e)
                {
                    ++Failed;
                    Console.WriteLine("FAILED {0}.{1}: {2}", tests.Name, method.Name, e.InnerException);
                }
            }
        }

        // Prints the closing line and returns the process status.
        public int Finish()
        {
            Console.WriteLine("{0} passed, {1} failed", Passed, Failed);
            return Failed == 0 ? 0 : 1;
        }
    }
}
