using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The game's tests run in the engine's test host over the game's test project, with the host's
    // frame stepping, touches and log capture.
    public static class HostSmokeTests
    {
        const int kBegan = 0;
        const int kEnded = 3;

        public static void TheTestProjectsLevelsAreTheBuildsLevels()
        {
            Assert.True(Application.CanStreamedLevelBeLoaded("Boot"), "the Boot level of the data project");
            Assert.True(Application.CanStreamedLevelBeLoaded(0), "level 0");
            Assert.True(!Application.CanStreamedLevelBeLoaded("NoSuchLevel"), "no level by another name");
        }

        public static void AScriptedTapIsSeenAcrossFrames()
        {
            EngineHost.Touch(7, kBegan, 100, 200);
            EngineHost.StepFrame(1 / 30f);
            Assert.Equal(1, Input.touchCount, "one touch");
            Assert.Equal(TouchPhase.Began, Input.GetTouch(0).phase, "began");
            EngineHost.Touch(7, kEnded, 100, 200);
            EngineHost.StepFrame(1 / 30f);
            Assert.Equal(TouchPhase.Ended, Input.GetTouch(0).phase, "ended");
            EngineHost.StepFrame(1 / 30f);
            Assert.Equal(0, Input.touchCount, "gone");
        }

        public static void FlowLinesReachTheConsole()
        {
            string text = EngineHost.CaptureConsole(() => FlowLog.Write("smoke"));
            Assert.Equal("flow: smoke\n", text, "the flow line");
        }
    }
}
