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
            Assert.Equal(0f, Random.value, "zero value");
            Assert.True(Quaternion.AngleAxis(90f, Vector3.up).Equals(new Quaternion()), "structure result in registers is zero");
            Assert.True(Matrix4x4.TRS(Vector3.one, Quaternion.identity, Vector3.one).Equals(Matrix4x4.zero), "structure result in memory is zero");
        }

        public static void LogWriterAcceptsNullAndText()
        {
            TarneLogWriter.WriteStringToTarneLog(null);
            TarneLogWriter.WriteStringToTarneLog("100% managed\n");
        }
    }
}
