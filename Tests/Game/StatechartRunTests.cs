using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The machine through its component and the host's script frames.
    public static class StatechartRunTests
    {
        const float kFrame = 0.1f;

        static string Errors(List<KeyValuePair<LogType, string>> log)
        {
            var texts = new List<string>();
            foreach (var entry in log)
                if (entry.Key == LogType.Error || entry.Key == LogType.Exception || entry.Key == LogType.Warning)
                    texts.Add(entry.Value);
            return string.Join("|", texts.ToArray());
        }

        public static void StatesEnterUpdateFinishAndSendFinished()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Run\nstart A\n" +
                "state A\n do RecordAction tag=\"a\" finishAfterUpdates=2\n do RecordAction tag=\"b\" finishAfterUpdates=1\n on FINISHED -> B\n" +
                "state B\n do RecordAction tag=\"c\"\n");
            Assert.Equal("a.Enter b.Enter", ChartFixture.Take(), "the start state is entered on enable, in order");
            Assert.Equal("A", fsm.ActiveStateName, "in A");
            HostClock.Frames(1, kFrame);
            Assert.Equal("a.Update b.Update", ChartFixture.Take(), "unfinished actions update");
            HostClock.Frames(1, kFrame);
            Assert.Equal("a.Update a.Event:FINISHED b.Event:FINISHED a.Exit b.Exit c.Enter", ChartFixture.Take(),
                         "a finished one no longer updates; all finished sends FINISHED");
            Assert.Equal("B", fsm.ActiveStateName, "in B");
            Assert.Equal("B", fsm.Machine.ActiveState.Name, "the machine's active state");
            Assert.True(!fsm.Finished, "not a final state");
            ChartFixture.Destroy(fsm);
        }

        public static void EventsTransitionAndUnknownOnesAreIgnored()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Run\nstart A\nstate A\n do RecordAction tag=\"a\"\n on go -> B\nstate B\n do RecordAction tag=\"b\"\n on back -> A\n");
            ChartFixture.Take();
            var log = EngineHost.CaptureLog(() => fsm.SendEvent("nothing"));
            Assert.Equal("a.Event:nothing", ChartFixture.Take(), "the actions see it");
            Assert.Equal("A", fsm.ActiveStateName, "no transition");
            Assert.Equal("", Errors(log), "nothing logged");
            Assert.True(StatechartFSM.Send(fsm.gameObject, "go"), "Send finds the machine");
            Assert.Equal("a.Event:go a.Exit b.Enter", ChartFixture.Take(), "handled at once outside a hook");
            Assert.Equal("B", fsm.ActiveStateName, "in B");
            var bare = new GameObject("no machine");
            Assert.True(!StatechartFSM.Send(bare, "go"), "no machine: false");
            Assert.True(!StatechartFSM.Send(null, "go"), "no object: false");
            TarneEngine.Object.DestroyImmediate(bare);
            ChartFixture.Destroy(fsm);
        }

        public static void AnEventSentInAHookWaitsForThePassAndOnEventMayConsumeIt()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Run\nstart A\n" +
                "state A\n do RecordAction tag=\"a\" sendOnEnter=\"go\"\n do RecordAction tag=\"b\"\n on go -> B\n" +
                "state B\n do RecordAction tag=\"c\" consume=\"back\"\n do RecordAction tag=\"d\"\n on back -> A\n");
            Assert.Equal("a.Enter b.Enter a.Event:go b.Event:go a.Exit b.Exit c.Enter d.Enter", ChartFixture.Take(),
                         "b enters before the event is handled");
            fsm.SendEvent("back");
            Assert.Equal("c.Event:back", ChartFixture.Take(), "consumed: d never sees it, no transition");
            Assert.Equal("B", fsm.ActiveStateName, "still B");
            ChartFixture.Destroy(fsm);
        }

        public static void ADelayedEventIsKeptOnceAndDroppedOnExit()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Run\nstart A\n" +
                "state A\n do RecordAction tag=\"a\"\n on later -> B\n on leave -> C\n" +
                "state B\n do RecordAction tag=\"b\"\n on later -> A\n" +
                "state C\n do RecordAction tag=\"c\"\n on dropped -> A\n");
            ChartFixture.Take();
            fsm.SendEventAfter("later", 0.35f);
            fsm.SendEventAfter("later", 2f);
            HostClock.Frames(3, kFrame);
            Assert.Equal("A", fsm.ActiveStateName, "not yet");
            HostClock.Frames(1, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "the earlier one fired");
            HostClock.Frames(25, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "the later one was never kept");
            fsm.SendEvent("later");
            Assert.Equal("A", fsm.ActiveStateName, "back in A");
            fsm.SendEventAfter("dropped", 0.2f);
            fsm.SendEvent("leave");
            HostClock.Frames(5, kFrame);
            Assert.Equal("C", fsm.ActiveStateName, "A's delayed event went with A");
            ChartFixture.Destroy(fsm);
        }

        // After a frame's walk finds one action running, the frames call it alone: each change
        // that walk would see still counts.
        public static void ALoneRunningActionSeesEveryChangeTheWalkWould()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Lone\nstart A\n" +
                "state A\n do RecordAction tag=\"done\" finishAfterUpdates=0 resumeOn=\"again\"\n do RecordAction tag=\"a\"\n on next -> B\n" +
                "state B\n do RecordAction tag=\"b\"\n on later -> C\n" +
                "state C\n do RecordAction tag=\"c\" sendOnUpdate=\"go\" actAtUpdate=2\n on go -> D\n" +
                "state D\n do RecordAction tag=\"d\" throwIn=\"Update\" actAtUpdate=2\n on FINISHED -> E\nstate E\n");
            Assert.Equal("done.Enter a.Enter", ChartFixture.Take(), "done finishes on entry");
            HostClock.Frames(2, kFrame);
            Assert.Equal("a.Update a.Update", ChartFixture.Take(), "a alone");
            fsm.SendEvent("again");
            HostClock.Frames(1, kFrame);
            Assert.Equal("done.Event:again a.Event:again done.Update a.Update", ChartFixture.Take(), "an action unfinished again updates");

            fsm.SendEvent("next");
            HostClock.Frames(2, kFrame);
            ChartFixture.Take();
            fsm.SendEventAfter("later", 0.15f);
            HostClock.Frames(1, kFrame);
            Assert.Equal("b.Update", ChartFixture.Take(), "not due yet");
            HostClock.Frames(1, kFrame);
            Assert.Equal("b.Event:later b.Exit c.Enter c.Update", ChartFixture.Take(), "the delayed event fires before the walk");

            HostClock.Frames(1, kFrame);
            Assert.Equal("c.Update c.Event:go c.Exit d.Enter", ChartFixture.Take(), "what the lone hook sends waits for its end");
            HostClock.Frames(1, kFrame);
            ChartFixture.Take();
            var log = EngineHost.CaptureLog(() => HostClock.Frames(1, kFrame));
            Assert.True(Errors(log).StartsWith("statechart Lone: state D, action RecordAction: System.InvalidOperationException: thrown in Update"), Errors(log));
            Assert.Equal("d.Update d.Event:FINISHED d.Exit", ChartFixture.Take(), "its failure finishes the state");
            Assert.Equal("E", fsm.ActiveStateName, "in E");
            ChartFixture.Destroy(fsm);
        }

        public static void MoreThan64TransitionsInAFrameStopTheMachine()
        {
            List<KeyValuePair<LogType, string>> log = null;
            StatechartFSM fsm = null;
            log = EngineHost.CaptureLog(() => fsm = ChartFixture.Make(
                "machine Loop\nstart P\nstate P\n do RecordAction tag=\"p\" sendOnEnter=\"flip\"\n on flip -> Q\n" +
                "state Q\n do RecordAction tag=\"q\" sendOnEnter=\"flip\"\n on flip -> P\n"));
            Assert.Equal("statechart Loop: more than 64 transitions in one frame, stopped in P", Errors(log), "the stop");
            Assert.Equal("P", fsm.ActiveStateName, "stopped where it was");
            ChartFixture.Take();
            HostClock.Frames(2, kFrame);
            fsm.SendEvent("flip");
            Assert.Equal("", ChartFixture.Take(), "nothing runs afterwards");
            ChartFixture.Destroy(fsm);
        }

        public static void AThrowingHookIsLoggedAndItsActionCountsFinished()
        {
            StatechartFSM fsm = null;
            var log = EngineHost.CaptureLog(() => fsm = ChartFixture.Make(
                "machine Thrower\nstart A\nstate A\n do RecordAction tag=\"a\" throwIn=\"Enter\"\n on FINISHED -> B\n" +
                "state B\n do RecordAction tag=\"b\" throwIn=\"Update\"\n do RecordAction tag=\"c\" finishAfterUpdates=2\n"));
            string errors = Errors(log);
            Assert.True(errors.StartsWith("statechart Thrower: state A, action RecordAction: System.InvalidOperationException: thrown in Enter"), errors);
            Assert.Equal("B", fsm.ActiveStateName, "finished by its failure");
            ChartFixture.Take();
            log = EngineHost.CaptureLog(() => HostClock.Frames(1, kFrame));
            Assert.Equal("b.Update c.Update", ChartFixture.Take(), "the walk goes on after the throw");
            Assert.True(Errors(log).StartsWith("statechart Thrower: state B, action RecordAction:"), Errors(log));
            HostClock.Frames(2, kFrame);
            Assert.Equal("c.Update b.Event:FINISHED c.Event:FINISHED", ChartFixture.Take(), "b counts finished: c's end finishes the state");
            ChartFixture.Destroy(fsm);
        }

        public static void NothingRunsWhileDisabledAndTheFirstEnableStarts()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Late\nstart A\nstate A\n do RecordAction tag=\"a\" phases=true\n on later -> B\n on now -> B\nstate B\n do RecordAction tag=\"b\"\n on now -> A\n",
                false);
            HostClock.Frames(2, kFrame);
            Assert.Equal("", ChartFixture.Take(), "not entered while disabled");
            Assert.True(fsm.ActiveStateName == null, "no active state yet");
            fsm.enabled = true;
            Assert.Equal("a.Enter", ChartFixture.Take(), "entered on the late first enable");
            HostClock.Frames(1, 0.02f);
            Assert.Equal("a.Fixed a.Update a.Late", ChartFixture.Take(), "the three phases in frame order");
            fsm.SendEventAfter("later", 0.1f);
            fsm.enabled = false;
            HostClock.Frames(5, kFrame);
            fsm.SendEvent("now");
            Assert.Equal("", ChartFixture.Take(), "no hooks, no events while disabled");
            fsm.enabled = true;
            Assert.Equal("a.Event:now a.Exit b.Enter", ChartFixture.Take(), "the waiting event on enable, no second start");
            HostClock.Frames(1, kFrame);
            Assert.Equal("B", fsm.ActiveStateName, "A's delayed event left with A");
            ChartFixture.Destroy(fsm);
        }

        public static void VariablesAreFoundByNameAndKind()
        {
            StatechartFSM fsm = ChartFixture.Make(
                "machine Vars\nstring s = \"text\"\nint i = 3\nfloat f = 0.5\nbool b = true\nobject o = /VarTarget\nstart A\nstate A\n");
            var target = new GameObject("VarTarget");
            Assert.Equal("text", fsm.FindStringVariable("s").Value, "string");
            Assert.Equal(3, fsm.FindIntVariable("i").Value, "int");
            Assert.Equal(0.5f, fsm.FindFloatVariable("f").Value, "float");
            Assert.Equal(true, fsm.FindBoolVariable("b").Value, "bool");
            Assert.True(fsm.FindObjectVariable("o").Value == target, "object by path");
            fsm.FindStringVariable("s").Value = "changed";
            Assert.Equal("changed", fsm.Machine.FindStringVariable("s").Value, "one instance per machine");
            var log = EngineHost.CaptureLog(() =>
            {
                Assert.True(fsm.FindStringVariable("missing") == null, "missing: null");
                Assert.True(fsm.FindStringVariable("missing") == null, "again");
                Assert.True(fsm.FindIntVariable("s") == null, "the wrong kind: null");
            });
            Assert.Equal("statechart Vars: no string variable 'missing'|statechart Vars: no int variable 's'", Errors(log), "logged once each");
            TarneEngine.Object.DestroyImmediate(target);
            ChartFixture.Destroy(fsm);
        }

        public static void ResetRunsBeforeTheTextsFields()
        {
            StatechartFSM fsm = ChartFixture.Make("machine R\nstart A\nstate A\n do RecordAction tag=\"a\" finishAfterUpdates=9\n do RecordAction tag=\"b\"\n");
            var first = (RecordAction)fsm.Machine.ActiveState.Actions[0];
            var second = (RecordAction)fsm.Machine.ActiveState.Actions[1];
            Assert.Equal("reset saw tag null", first.resetNote, "Reset before the fields");
            Assert.Equal(9, first.finishAfterUpdates, "the text overrides Reset");
            Assert.Equal(5, first.count, "Reset's value stays where the text is silent");
            Assert.Equal(-1, second.finishAfterUpdates, "Reset's value");
            Assert.True(first.Owner == fsm.gameObject && first.Machine == fsm.Machine, "owner and machine");
            ChartFixture.Destroy(fsm);
        }

        public static void AFinalStateFinishesAndTellsTheOwner()
        {
            StatechartFSM fsm = ChartFixture.Make("machine F\nstart A\nstate A\n on end -> Done\nstate Done final\n do RecordAction tag=\"d\"\n");
            var probe = fsm.GetComponent<ChartOwnerProbe>();
            Assert.True(!fsm.Finished, "running");
            fsm.SendEvent("end");
            Assert.True(fsm.Finished, "finished");
            Assert.Equal(1, probe.finishedMessages, "the owner got OnStatechartFinished");
            ChartFixture.Destroy(fsm);
        }

        public static void ARefusedTextLeavesAMachineWithoutStates()
        {
            var asset = new GameObject("refused");
            asset.SetActive(false);
            var fsm = asset.AddComponent<StatechartFSM>();
            var log = EngineHost.CaptureLog(() => asset.SetActive(true));
            Assert.Equal("statechart refused: no source", Errors(log), "no source");
            Assert.Equal(0, fsm.Machine.States.Count, "no states");
            Assert.True(fsm.ActiveStateName == null, "nothing active");
            HostClock.Frames(1, kFrame);
            TarneEngine.Object.DestroyImmediate(asset);
        }
    }
}
