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

        // A structure result in registers, now from a bound call.
        public static void RectOffsetAddAndRemoveGrowAndShrinkARect()
        {
            RectOffset offset = new RectOffset(1, 2, 3, 4);
            Assert.Equal(new Rect(0f, -1f, 6f, 11f), offset.Add(new Rect(1f, 2f, 3f, 4f)), "grown");
            Assert.Equal(new Rect(2f, 5f, 0f, -3f), offset.Remove(new Rect(1f, 2f, 3f, 4f)), "shrunk");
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
