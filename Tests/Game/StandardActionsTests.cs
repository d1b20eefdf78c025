using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The kit's standard actions, each in a small chart run by the host's script frames.
    public static class StandardActionsTests
    {
        const float kFrame = 0.1f;

        public static void WaitActionFinishesAfterItsSecondsWithItsEvent()
        {
            StatechartFSM fsm = ChartFixture.Make("machine W\nstart A\nstate A\n do WaitAction seconds=0.45 finishEvent=done\n on done -> B\nstate B\n");
            HostClock.Frames(4, kFrame);
            Assert.Equal("A", fsm.ActiveStateName, "0.4 s: waiting");
            HostClock.Frames(1, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "0.5 s: done");
            ChartFixture.Destroy(fsm);
            fsm = ChartFixture.Make("machine W\nstart A\nstate A\n do WaitAction seconds=0.15\n on FINISHED -> B\nstate B\n");
            HostClock.Frames(2, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "no event: FINISHED");
            ChartFixture.Destroy(fsm);
        }

        public static void SendEventActionSendsAtOnceOrAfterItsDelay()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine S\nstart A\nstate A\n do SendEventAction eventName=go\n on go -> B\nstate B\n do SendEventAction eventName=back delay=0.25\n on back -> C\nstate C\n");
            Assert.Equal("B", fsm.ActiveStateName, "at once");
            HostClock.Frames(2, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "before its delay");
            HostClock.Frames(1, kFrame);
            Assert.Equal("C", fsm.ActiveStateName, "after it");
            ChartFixture.Destroy(fsm);
        }

        public static void ActivateObjectActionSetsAndRestoresItsTarget()
        {
            var root = new GameObject("ActivateRoot");
            var child = new GameObject("Child");
            child.transform.parent = root.transform;
            var grandchild = new GameObject("Leaf");
            grandchild.transform.parent = child.transform;
            StatechartFSM fsm = ChartFixture.Make(
                "machine O\nobject leaf = /ActivateRoot/Child/Leaf\nstart A\n" +
                "state A\n do ActivateObjectAction target=/ActivateRoot/Child activate=false recursive=false resetOnExit=true\n on next -> B\n" +
                "state B\n do ActivateObjectAction target=@leaf activate=false\n on next -> C\n" +
                "state C\n do ActivateObjectAction activate=false\n");
            Assert.True(!child.activeSelf && grandchild.activeSelf, "the child alone is off");
            fsm.SendEvent("next");
            Assert.True(child.activeSelf, "reset on exit");
            Assert.True(!grandchild.activeSelf, "the object variable's target off");
            fsm.SendEvent("next");
            Assert.True(!fsm.gameObject.activeSelf, "no target: the owner");
            Assert.True(grandchild.activeSelf == false, "not reset without resetOnExit");
            TarneEngine.Object.DestroyImmediate(root);
            ChartFixture.Destroy(fsm);
        }

        public static void SetAndCompareStringChooseTheEvent()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine C\nstring s = \"a\"\nstart A\n" +
                "state A\n do CompareStringAction variable=@s compareTo=\"b\" equalEvent=same notEqualEvent=different\n on same -> Same\n on different -> Set\n" +
                "state Set\n do SetStringAction variable=@s value=\"b\"\n do CompareStringAction variable=@s compareTo=\"b\" equalEvent=same notEqualEvent=different\n on same -> Same\n" +
                "state Same\n");
            Assert.Equal("Same", fsm.ActiveStateName, "different, set, then equal");
            Assert.Equal("b", fsm.FindStringVariable("s").Value, "the variable was set");
            ChartFixture.Destroy(fsm);
        }

        public static void TapEventActionSendsOnATouchThatBegins()
        {
            StatechartFSM fsm = ChartFixture.Make("machine T\nstart A\nstate A\n do TapEventAction eventName=tapped\n on tapped -> B\nstate B\n");
            EngineHost.Touch(3, 0, 100, 100);
            HostClock.Frames(1, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "a touch that began");
            EngineHost.Touch(3, 3, 100, 100);
            HostClock.Frames(2, kFrame);
            ChartFixture.Destroy(fsm);
            EngineHost.Touch(3, 0, 100, 100);
            HostClock.Frames(1, kFrame);
            // A finger already down when the state is entered does not count.
            fsm = ChartFixture.Make("machine T\nstart A\nstate A\n do TapEventAction eventName=tapped\n on tapped -> B\nstate B\n");
            EngineHost.Touch(3, 2, 100, 100);
            HostClock.Frames(2, kFrame);
            Assert.Equal("A", fsm.ActiveStateName, "a held finger");
            EngineHost.Touch(3, 3, 100, 100);
            HostClock.Frames(2, kFrame);
            Assert.Equal("A", fsm.ActiveStateName, "its end");
            EngineHost.Touch(4, 0, 100, 100);
            HostClock.Frames(1, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "a new touch");
            EngineHost.Touch(4, 3, 100, 100);
            HostClock.Frames(2, kFrame);
            ChartFixture.Destroy(fsm);
        }

        public static void LogActionWritesItsLine()
        {
            StatechartFSM fsm = null;
            string text = EngineHost.CaptureConsole(() =>
                fsm = ChartFixture.Make("machine L\nstart A\nstate A\n do LogAction text=\"flow: statechart: hello\"\n"));
            Assert.Equal("flow: statechart: hello\n", text, "the line");
            ChartFixture.Destroy(fsm);
        }
    }
}
