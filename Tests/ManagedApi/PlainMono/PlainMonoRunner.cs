// Runs the test classes marked pure managed under plain mono, without the engine: an internal
// call reached by accident fails there with a missing-method error.
using System;
using TarneEngine.TestSupport;

static class PlainMonoRunner
{
    static int Main()
    {
        var runner = new StaticTestRunner();
        foreach (Type tests in typeof(TarneEngine.Tests.ValueTypeTests).Assembly.GetTypes())
        {
            if (tests.Namespace == "TarneEngine.Tests" && tests.IsDefined(typeof(PureManagedAttribute), false))
                runner.Run(tests);
        }
        return runner.Finish();
    }
}
