// Runs the pure managed tests under plain mono, without the engine: an internal call reached by
// accident fails there with a missing-method error.
using System;
using System.Reflection;

static class PlainMonoRunner
{
    static int Main()
    {
        int passed = 0, failed = 0;
        Type tests = typeof(TarneEngine.Tests.ValueTypeTests);
        foreach (MethodInfo method in tests.GetMethods(BindingFlags.Public | BindingFlags.Static))
        {
            try
            {
                method.Invoke(null, null);
                ++passed;
            }
            catch (TargetInvocationException e)
            {
                ++failed;
                Console.WriteLine("FAILED {0}: {1}", method.Name, e.InnerException);
            }
        }
        Console.WriteLine("{0} passed, {1} failed", passed, failed);
        return failed == 0 ? 0 : 1;
    }
}
