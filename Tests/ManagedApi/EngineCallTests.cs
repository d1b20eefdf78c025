using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Calls that cross into the engine: only meaningful inside the test host.
    public static class EngineCallTests
    {
        public static void InstanceCallOnUnboundWrapperRaisesNullReference()
        {
            Component unbound = new Component();
            Assert.Throws<NullReferenceException>(() => { string unused = unbound.name; }, "unbound receiver");
        }

        public static void StaticCallNotAvailableYetReturnsZero()
        {
            Assert.True(new RectOffset().Add(new Rect(1f, 2f, 3f, 4f)).Equals(new Rect()), "structure result in registers is zero");
        }

        public static void NameToLayerFindsRegisteredLayersOnly()
        {
            Assert.Equal(0, LayerMask.NameToLayer("Default"), "built-in layer");
            Assert.Equal(-1, LayerMask.NameToLayer("No Such Layer"), "unknown layer");
            Assert.Equal(-1, LayerMask.NameToLayer(null), "null name");
        }

        public static void LogWriterPrintsTextUnchangedAndIgnoresNull()
        {
            string printed = EngineHost.CaptureConsole(() =>
            {
                TarneLogWriter.WriteStringToTarneLog(null);
                TarneLogWriter.WriteStringToTarneLog("100% managed %s\n");
            });
            Assert.Equal("100% managed %s\n", printed, "the text, nothing added");
        }

        public static void ConsoleOutputOfScriptsReachesTheEngineConsole()
        {
            string printed = EngineHost.CaptureConsole(() => Console.WriteLine("script says {0}", 42));
            Assert.Equal("script says 42\n", printed, "written through the engine's log writer");
        }
    }
}
