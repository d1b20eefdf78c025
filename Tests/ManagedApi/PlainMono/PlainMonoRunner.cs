// Runs the test classes marked pure managed under plain mono, without the engine: an internal
// call reached by accident fails there with a missing-method error.
using System;
using System.Reflection;

static class PlainMonoRunner
{
    static int Main()
    {
        int passed = 0, failed = 0;
        foreach (Type tests in typeof(TarneEngine.Tests.ValueTypeTests).Assembly.GetTypes())
        {
            if (tests.Namespace != "TarneEngine.Tests" || !tests.IsDefined(typeof(TarneEngine.TestSupport.PureManagedAttribute), false))
                continue;
            foreach (MethodInfo method in tests.GetMethods(BindingFlags.Public | BindingFlags.Static | BindingFlags.DeclaredOnly))
            {
                if (method.GetParameters().Length != 0)
                    continue;
                try
                {
                    method.Invoke(null, null);
                    ++passed;
                }
                catch (TargetInvocationException e)
                {
                    ++failed;
                    Console.WriteLine("FAILED {0}.{1}: {2}", tests.Name, method.Name, e.InnerException);
                }
            }
        }
        Console.WriteLine("{0} passed, {1} failed", passed, failed);
        return failed == 0 ? 0 : 1;
    }
}
