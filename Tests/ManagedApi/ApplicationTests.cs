using System;
using System.Collections.Generic;
using System.IO;
using System.Threading;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Script logging through the engine's log service, seen by the scripts' own log callback.
    public static class DebugTests
    {
        public static void EachCallReachesTheLogWithItsType()
        {
            GameObject context = new GameObject("Log Context");
            var log = EngineHost.CaptureLog(() =>
            {
                Debug.Log("plain");
                Debug.Log(null);
                Debug.LogWarning("careful");
                Debug.LogWarning(42, context);
                Debug.LogError("broken");
                Debug.LogError("broken here", context);
                Debug.LogException(new InvalidOperationException("thrown"));
            });
            var expected = new[]
            {
                new KeyValuePair<LogType, string>(LogType.Log, "plain"),
                new KeyValuePair<LogType, string>(LogType.Log, "Null"),
                new KeyValuePair<LogType, string>(LogType.Warning, "careful"),
                new KeyValuePair<LogType, string>(LogType.Warning, "42"),
                new KeyValuePair<LogType, string>(LogType.Error, "broken"),
                new KeyValuePair<LogType, string>(LogType.Error, "broken here"),
            };
            Assert.Equal(expected.Length + 1, log.Count, "one message per call");
            for (int i = 0; i < expected.Length; ++i)
            {
                Assert.Equal(expected[i].Key, log[i].Key, "type of message " + i);
                Assert.Equal(expected[i].Value, log[i].Value, "text of message " + i);
            }
            Assert.Equal(LogType.Error, log[expected.Length].Key, "an exception is an error");
            Assert.True(log[expected.Length].Value.Contains("InvalidOperationException: thrown"), "exception text");
            Object.DestroyImmediate(context);

            Assert.Throws<NullReferenceException>(() => Debug.LogWarning(null), "a warning needs a message");
            Assert.Equal(0, EngineHost.CaptureLog(() => Debug.DrawRay(Vector3.zero, Vector3.up)).Count, "debug lines log nothing");
        }

        public static void MessagesNameTheirContextAndTheScriptLogPosition()
        {
            var cases = new[]
            {
                // call, mode flags
                new KeyValuePair<Action<Object>, int>(context => Debug.LogWarning("w", context), 0x4200),
                new KeyValuePair<Action<Object>, int>(context => Debug.LogError("e", context), 0x4100),
            };
            foreach (var c in cases)
            {
                GameObject context = new GameObject("Gone Context");
                int id = context.GetInstanceID();
                Object.DestroyImmediate(context);
                c.Key(context);
                Assert.Equal(id, EngineHost.LastLogInstanceID(), "a destroyed context still names its object");
                Assert.Equal(c.Value, EngineHost.LastLogMode(), "mode flags");
                Assert.Equal("Runtime/ExportGenerated/iPhonePlayer-armv7/TarneEngineDebug:54", EngineHost.LastLogPosition(), "position");
            }
            Debug.Log("no context");
            Assert.Equal(0, EngineHost.LastLogInstanceID(), "no context object");
            Assert.Equal(0x4400, EngineHost.LastLogMode(), "log line");
        }

        public static void AThreadedCallbackHearsNativeThreadsAndAPlainOneDoesNot()
        {
            var heard = new List<string>();
            try
            {
                Application.RegisterLogCallbackThreaded((text, stackTrace, type) => { lock (heard) heard.Add(text); });
                EngineHost.LogFromNativeThread("from a native thread");
                Application.RegisterLogCallback((text, stackTrace, type) => { lock (heard) heard.Add(text); });
                EngineHost.LogFromNativeThread("main thread only");
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            Assert.Equal(1, heard.Count, "only the threaded callback hears the other thread");
            Assert.Equal("from a native thread", heard[0], "message text");
        }

        // Script threads (a game's network threads) log while the main thread does; every message
        // passes the log service's hooks whole, and the process survives it.
        public static void ScriptThreadsLogBesideTheMainThread()
        {
            const int kThreads = 4;
            const int kLines = 2000;
            var threads = new Thread[kThreads];
            EngineHost.SetConsoleQuiet(true);
            try
            {
                for (int t = 0; t < kThreads; ++t)
                {
                    threads[t] = new Thread(() =>
                    {
                        for (int i = 0; i < kLines; ++i)
                            Debug.LogWarning("from a script thread");
                    });
                    threads[t].Start();
                }
                for (int i = 0; i < kLines; ++i)
                    Debug.Log("from the main thread");
                foreach (Thread thread in threads)
                    thread.Join();
            }
            finally
            {
                EngineHost.SetConsoleQuiet(false);
            }
            Debug.Log("after the threads");
            Assert.Equal(0x4400, EngineHost.LastLogMode(), "the last message's mode");
            Assert.Equal("Runtime/ExportGenerated/iPhonePlayer-armv7/TarneEngineDebug:54", EngineHost.LastLogPosition(), "its position whole");
        }

        public static void WithoutACallbackNothingIsForwarded()
        {
            int calls = 0;
            Application.RegisterLogCallback((text, stackTrace, type) => ++calls);
            Application.RegisterLogCallback(null);
            Debug.Log("not seen");
            Assert.Equal(0, calls, "removed callback");
        }
    }

    public static class ApplicationTests
    {
        public static void PlatformFactsAndPaths()
        {
            Assert.Equal(RuntimePlatform.IPhonePlayer, Application.platform, "platform");
            Assert.True(!Application.isEditor && Application.isPlayer && !Application.isWebPlayer, "a player");
            Assert.Equal("1.6.0", Application.tarneVersion, "engine version");
            Assert.True(Application.dataPath.EndsWith("/Data"), "data path " + Application.dataPath);
            Assert.Equal(Application.dataPath + "/Raw", Application.streamingAssetsPath, "streaming assets");
            string persistent = Application.persistentDataPath;
            Assert.True(persistent.Length > 0 && Directory.Exists(persistent), "persistent data folder made: " + persistent);
            Assert.True(Directory.Exists(Application.temporaryCachePath), "cache folder made");
            Assert.True(!Application.webSecurityEnabled && Application.webSecurityHostUrl == "", "no web security");
            Assert.True(Application.HasUserAuthorization(UserAuthorization.WebCam | UserAuthorization.Microphone),
                        "both capture modes granted from the start");
            var log = EngineHost.CaptureLog(() =>
                Assert.True(Application.RequestUserAuthorization(UserAuthorization.WebCam) != null, "an operation to wait on"));
            Assert.Equal(0, log.Count, "a granted mode is no pending request");
        }

        public static void LevelQueriesWithoutLevelsInTheBuild()
        {
            int count = Application.levelCount;
            Assert.Exactly(0.0f, Application.GetStreamProgressForLevel(count), "index past the levels");
            Assert.Exactly(1.0f, Application.GetStreamProgressForLevel("Anything"), "by name always 1");
            Assert.True(!Application.CanStreamedLevelBeLoaded(count) && !Application.CanStreamedLevelBeLoaded(-1), "by index");
            Assert.True(!Application.CanStreamedLevelBeLoaded("Nowhere"), "by an unknown name");
            AsyncOperation operation = null;
            var log = EngineHost.CaptureLog(() => operation = Application.LoadLevelAsync("Nowhere"));
            Assert.True(operation == null, "no operation for a level outside the build");
            Assert.Equal(1, log.Count, "one message");
            Assert.True(log[0].Value.StartsWith("Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build settings."),
                        log[0].Value);
        }

        public static void ExternalCallsAreLoggedAsScriptText()
        {
            var log = EngineHost.CaptureLog(() =>
            {
                Application.ExternalEval("alert(1)");
                Application.ExternalEval("done();");
                Application.ExternalCall("f", "a\"b\\c\nd\re", 7, 2.5f, 'x', '"', new[] { 1, 2 }, null);
            });
            Assert.Equal(3, log.Count, "one line per call");
            Assert.Equal("External Call: alert(1);", log[0].Value, "semicolon appended");
            Assert.Equal("External Call: done();", log[1].Value, "semicolon kept");
            Assert.Equal("External Call: f(\"a\\\"b\\\\c\\nd\\re\",7,2.5,\"x\",\"\\\"\",[1,2],null);", log[2].Value, "arguments");
            Assert.Throws<NullReferenceException>(() => Application.ExternalEval(null), "null script");
        }

        public static void QuitCanBeCancelledAndScreenshotsWaitForThePresent()
        {
            Application.Quit();
            Assert.True(EngineHost.IsQuitRequested(), "quit requested");
            Application.CancelQuit();
            Assert.True(!EngineHost.IsQuitRequested(), "quit cancelled");

            Assert.Equal(-1, EngineHost.TakeScreenshotRequest(), "nothing pending");
            Application.CaptureScreenshot("shot.png");
            Assert.Equal(0, EngineHost.TakeScreenshotRequest(), "capture waits for the next frame");
            Application.CaptureScreenshot("/shots/top.png");
            Assert.Equal(0, EngineHost.TakeScreenshotRequest(), "a leading slash stays in the documents folder");
            Application.CaptureScreenshot("big.png", 2);
            Assert.Equal(2, EngineHost.TakeScreenshotRequest(), "the super size reaches the request");
            Application.CaptureScreenshot("huge.png", 40);
            Assert.Equal(16, EngineHost.TakeScreenshotRequest(), "the super size is clamped");

            foreach (string outside in new[] { "../shot.png", "shots/../../shot.png", ".." })
            {
                var log = EngineHost.CaptureLog(() => Application.CaptureScreenshot(outside));
                Assert.Equal(-1, EngineHost.TakeScreenshotRequest(), "no capture to " + outside);
                Assert.Equal(1, log.Count, "one message for " + outside);
                Assert.Equal(LogType.Error, log[0].Key, "an error for " + outside);
                Assert.Equal("Refused to capture a screenshot to " + outside + ": the file name leaves the documents folder",
                             log[0].Value, "message for " + outside);
            }
        }

        public static void TargetFrameRateRoundTrips()
        {
            int previous = Application.targetFrameRate;
            Application.targetFrameRate = 30;
            Assert.Equal(30, Application.targetFrameRate, "stored");
            Application.targetFrameRate = previous;
        }
    }

    public static class PlayerPrefsTests
    {
        public static void ValuesRoundTripByKindAndKey()
        {
            PlayerPrefs.DeleteAll();
            PlayerPrefs.SetInt("coins", 25);
            PlayerPrefs.SetFloat("volume", 0.75f);
            PlayerPrefs.SetString("name", "Käthe \u00e9\u4e16");
            Assert.Equal(25, PlayerPrefs.GetInt("coins"), "int");
            Assert.Exactly(0.75f, PlayerPrefs.GetFloat("volume"), "float");
            Assert.Equal("Käthe \u00e9\u4e16", PlayerPrefs.GetString("name"), "string, not ASCII");
            Assert.Exactly(0.0f, PlayerPrefs.GetFloat("coins"), "an int is no float");
            Assert.Equal(-1, PlayerPrefs.GetInt("volume", -1), "a float is no int");
            Assert.Equal("", PlayerPrefs.GetString("never set"), "missing string is empty, not null");
            Assert.Equal("fallback", PlayerPrefs.GetString("never set", "fallback"), "default");

            PlayerPrefs.SetInt("hero@level", 3);
            Assert.Equal(3, PlayerPrefs.GetInt("hero_level"), "at sign and underscore name one key");
            Assert.True(PlayerPrefs.HasKey("coins"), "has key");
            PlayerPrefs.DeleteKey("coins");
            Assert.True(!PlayerPrefs.HasKey("coins") && PlayerPrefs.GetInt("coins", 9) == 9, "deleted");
            PlayerPrefs.Save();
            PlayerPrefs.DeleteAll();
            Assert.True(!PlayerPrefs.HasKey("name") && !PlayerPrefs.HasKey("hero_level"), "all deleted");
        }
    }

    public static class SystemInfoTests
    {
        public static void DeviceFactsAreThere()
        {
            string id = SystemInfo.deviceUniqueIdentifier;
            Assert.Equal(32, id.Length, "identifier length");
            foreach (char c in id)
                Assert.True((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'), "lower-case hexadecimal: " + id);
            Assert.Equal(id, SystemInfo.deviceUniqueIdentifier, "stable");
            Assert.True(SystemInfo.operatingSystem.Length > 0 && SystemInfo.deviceModel.Length > 0, "system and model");
            Assert.True(SystemInfo.deviceName != null, "device name");
            Assert.Equal(30, SystemInfo.graphicsShaderLevel, "shader level of the OpenGL ES 2.0 device");
        }
    }
}
