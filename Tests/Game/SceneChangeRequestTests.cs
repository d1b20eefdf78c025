using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The flow controllers' state machine, stepped by the host's frames.
    public static class SceneChangeRequestTests
    {
        static RecordingController Make()
        {
            HostClock.WarmUp();
            var controller = new GameObject("Controller").AddComponent<RecordingController>();
            EngineHost.RunFrame(0.1f);
            controller.Take();
            return controller;
        }

        static string States(SceneChangeRequest c)
        {
            return c.Previous + " " + c.Current + " " + c.Next;
        }

        public static void ARequestIsAppliedAtTheNextStepOnce()
        {
            RecordingController c = Make();
            Assert.Equal("-1 -1 -1", States(c), "no state at first");
            c.Request(4);
            Assert.Equal("", c.Take(), "only recorded");
            Assert.True(c.pending && !c.Changed, "pending");
            EngineHost.RunFrame(0.1f);
            Assert.Equal("exit -1, enter 4, update 4", c.Take(), "exit, enter, then this frame's update");
            Assert.Equal("-1 4 4", States(c), "the switch");
            Assert.True(c.Changed && !c.pending, "changed this frame");
            EngineHost.RunFrame(0.1f);
            Assert.True(!c.Changed, "changed for one frame only");
            Assert.Equal("update 4", c.Take(), "an ordinary frame");

            // Two requests in one frame: the second, with its own options.
            c.Set(7, false, false, false);
            c.Set(9, true, false, true);
            EngineHost.RunFrame(0.1f);
            Assert.Equal("exit 4, update 9", c.Take(), "the second request's skipped entry");
            Assert.Equal("-1 9 9", States(c), "keepPrevious left the previous state");

            // The current state again still exits and enters.
            c.Request(9);
            EngineHost.RunFrame(0.1f);
            Assert.Equal("exit 9, enter 9, update 9", c.Take(), "the same state runs both handlers");
            Assert.True(c.Changed && c.Previous == 9, "and counts as a change");

            c.Set(2, false, true, false);
            EngineHost.RunFrame(0.1f);
            Assert.Equal("enter 2, update 2", c.Take(), "skipExit");
            Object.DestroyImmediate(c.gameObject);
        }

        public static void ARequestFromTheEntryIsAppliedNextFrameWithoutAnUpdate()
        {
            RecordingController c = Make();
            c.requestOnEnter = 5;
            c.Request(3);
            EngineHost.RunFrame(0.1f);
            Assert.Equal("exit -1, enter 3", c.Take(), "a state that moves on sees no update");
            Assert.True(c.pending && c.skipUpdateOnce == false, "the request waits; the skip is used");
            EngineHost.RunFrame(0.1f);
            Assert.Equal("exit 3, enter 5, update 5", c.Take(), "applied the next frame");
            Assert.Equal("3 5 5", States(c), "previous is the state that moved on");
            Object.DestroyImmediate(c.gameObject);
        }

        public static void AThrowingHandlerIsLoggedAndTheSwitchCompletes()
        {
            RecordingController c = Make();
            c.Request(2);
            EngineHost.RunFrame(0.1f);
            c.Take();
            c.throwOnExit = 2;
            var connection = new NetworkConnection();
            GameApp.Instance.netClient = connection;
            connection.Connect("127.0.0.1", 1);
            connection.WorkerFailed = true;
            c.Request(6);
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => EngineHost.RunFrame(0.1f));
            Assert.Equal("exit 2, enter 6, update 6", c.Take(), "the entry still runs");
            Assert.Equal("2 6 6", States(c), "the switch completed");
            Assert.True(c.Changed, "changed");
            string errors = "";
            foreach (var entry in log)
                if (entry.Key == LogType.Error)
                    errors += entry.Value;
            Assert.True(errors.StartsWith("error 101: RecordingController.OnStateExit(2): ") && errors.Contains("exit fault"),
                        "code 101 with the handler and state: " + errors);
            Assert.True(!connection.IsOpen && connection.WorkerFailed, "the worker's flag disconnected on the main thread");

            c.throwOnUpdate = 6;
            log = EngineHost.CaptureLog(() => EngineHost.RunFrame(0.1f));
            Assert.True(log.Count == 1 && log[0].Value.StartsWith("error 101: RecordingController.OnStateUpdate(6)"), "an update fault too");
            c.throwOnUpdate = -1;
            EngineHost.RunFrame(0.1f);
            Assert.Equal("update 6, update 6", c.Take(), "the next frame proceeds");
            GameApp.Instance.netClient = null;
            Object.DestroyImmediate(c.gameObject);
        }
    }
}
