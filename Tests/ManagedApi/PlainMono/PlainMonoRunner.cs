// Runs the test classes marked pure managed under plain mono, without the engine: an internal
// call reached by accident fails there with a missing-method error.
//   PlainMonoRunner.exe [ASSEMBLY NAMESPACE [CLASS]]
// Bare, the engine's tests beside the runner in namespace TarneEngine.Tests; the game's pure tests
// name their assembly, namespace and class.
using System;
using System.IO;
using System.Reflection;
using TarneEngine.TestSupport;

static class PlainMonoRunner
{
    // By name: an assembly other than the engine tests' compiles the attribute in itself.
    static bool IsPure(Type type)
    {
        foreach (CustomAttributeData attribute in CustomAttributeData.GetCustomAttributes(type))
            if (attribute.Constructor.DeclaringType.FullName == typeof(PureManagedAttribute).FullName)
                return true;
        return false;
    }

    static int Main(string[] args)
    {
        if (args.Length != 0 && args.Length != 2 && args.Length != 3)
        {
            Console.WriteLine("usage: PlainMonoRunner.exe [ASSEMBLY NAMESPACE [CLASS]]");
            return 2;
        }
        string here = Path.GetDirectoryName(typeof(PlainMonoRunner).Assembly.Location);
        Assembly assembly = Assembly.LoadFrom(args.Length != 0 ? args[0] : Path.Combine(here, "TarneEngineTests.dll"));
        string space = args.Length != 0 ? args[1] : "TarneEngine.Tests";
        string only = args.Length == 3 ? args[2] : null;
        var runner = new StaticTestRunner();
        foreach (Type tests in assembly.GetTypes())
            if (tests.Namespace == space && (only == null || tests.Name == only) && IsPure(tests))
                runner.Run(tests);
        // A misspelt or unmarked class must not pass by running nothing.
        if (runner.Passed + runner.Failed == 0)
        {
            Console.WriteLine("FAILED: no pure managed tests in {0}{1}{2}", space, only != null ? "." : "", only);
            Console.WriteLine("0 passed, 1 failed");
            return 1;
        }
        return runner.Finish();
    }
}
