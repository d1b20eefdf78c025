using System;
using TarneEngine.TestSupport;

namespace TarneGameServer.Tests
{
    // GameServerTests.exe CLASS MONO SERVER: runs one test class; the network tests start the
    // server with MONO.
    public static class TestMain
    {
        public static string Mono, Server;

        public static int Main(string[] args)
        {
            if (args.Length != 3)
            {
                Console.Error.WriteLine("usage: GameServerTests.exe CLASS MONO SERVER");
                return 2;
            }
            Mono = args[1];
            Server = args[2];
            Type tests = typeof(TestMain).Assembly.GetType("TarneGameServer.Tests." + args[0]);
            if (tests == null)
            {
                Console.Error.WriteLine("no test class " + args[0]);
                return 2;
            }
            var runner = new StaticTestRunner();
            runner.Run(tests);
            return runner.Finish();
        }
    }
}
