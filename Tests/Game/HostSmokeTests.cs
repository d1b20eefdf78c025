using System;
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

        public static void TheRecordHeaderLoadsWithItsBytes()
        {
            var header = Resources.Load(GameLiterals.Folders.Records + GameLiterals.Records.Header) as TextAsset;
            Assert.True(header != null, "records/header is a text asset of the project");
            byte[] bytes = header.bytes;
            Assert.True(bytes.Length > 8, "the header holds its groups");
            // Binary, not text: the count of index groups is a big-endian word.
            Assert.Equal("0 0 0 5", bytes[0] + " " + bytes[1] + " " + bytes[2] + " " + bytes[3], "five index groups");
        }

        public static void ASettingComesFromTheAssetUnlessTheEnvironmentOverridesIt()
        {
            string key = GameLiterals.Settings.ServerHost;
            string variable = GameSettings.EnvironmentName(key);
            Assert.Equal("TARNE_GAME_SERVER_HOST", variable, "the override's name");
            Environment.SetEnvironmentVariable(variable, null);
            try
            {
                Assert.Equal("127.0.0.1", GameSettings.Get(key, "fallback"), "the settings asset's value");
                Environment.SetEnvironmentVariable(variable, "127.0.0.9");
                Assert.Equal("127.0.0.9", GameSettings.Get(key, "fallback"), "the environment's value");
            }
            finally
            {
                Environment.SetEnvironmentVariable(variable, null);
            }
            Assert.Equal("127.0.0.1", GameSettings.Get(key, "fallback"), "the asset's again");
            Assert.Equal("fallback", GameSettings.Get("no.such.key", "fallback"), "a key the asset lacks");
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
