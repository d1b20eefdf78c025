using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Plain mono, no engine: the game's assemblies load, and a call into the engine fails rather
    // than passing unnoticed.
    [PureManaged]
    public static class PureSmokeTests
    {
        public static void TheGameAssembliesLoad()
        {
            Assert.Equal("TarneGame", typeof(FlowLog).Assembly.GetName().Name, "the game's assembly");
            Assert.Equal("TarneKits", TarneKits.KitsAssembly.Name, "the kits' assembly");
            Assert.Equal(typeof(Scenario).Assembly, typeof(ScenarioDriver).Assembly, "the debug assembly");
        }

        public static void EngineCallsFail()
        {
            Assert.Throws<MissingMethodException>(() => FlowLog.Write("nowhere"), "the engine's log is not there");
        }
    }
}
