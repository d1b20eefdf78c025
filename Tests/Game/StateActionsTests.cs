using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // Remembers the points it was told of as "target:index=value".
    public class PointProbeQuest : Quest
    {
        public readonly List<string> points = new List<string>();

        public PointProbeQuest(int id) : base(id)
        {
            kind = 5;
        }

        public override void SetPointState(short targetId, int index, int value)
        {
            points.Add(targetId + ":" + index + "=" + value);
        }
    }

    // The game's state-machine actions on fixture machines.
    public static class StateActionsTests
    {
        static StateActionsTests()
        {
            TutorialFinished.Mark();
        }

        const int kSpotQuest = 61;
        const short kSpotItem = 7004;
        const byte kGroup = 12;
        const string kSpotMachine =
            "machine Spot\n" +
            "start Take\n" +
            "state Take\n" +
            "  do TakeExploreItemAction\n" +
            "  on FINISHED -> PickUp\n" +
            "state PickUp\n" +
            "  do PickUpQuestItemAction eventA=again eventB=gone\n" +
            "  on again -> Dormant\n" +
            "  on gone -> Empty\n" +
            "state Dormant\n" +
            "state Empty\n";

        // A machine on a spot of group 12 (spot index 3, content "Relic"); started at once.
        static StatechartFSM Spot(string machine, int questId, bool respawns, bool contentShown = true)
        {
            StatechartFSM fsm = ChartFixture.Make(machine, false);
            var group = new GameObject("Group_12").AddComponent<ExploreItemGroup>();
            group.enabled = false;
            group.groupIndex = kGroup;
            fsm.transform.parent = group.transform;
            var content = new GameObject("Relic");
            content.transform.parent = fsm.transform;
            content.SetActive(contentShown);
            var item = fsm.gameObject.AddComponent<ExploreItem>();
            item.content = content;
            item.targetIds = new int[] { kSpotItem };
            item.targetElement = 1;
            item.questId = questId;
            item.respawns = respawns;
            item.index = 3;
            fsm.enabled = true;
            return fsm;
        }

        static void DestroySpot(StatechartFSM fsm)
        {
            if (fsm == null)
                return;
            GameObject group = fsm.transform.parent != null ? fsm.transform.parent.gameObject : null;
            ChartFixture.Destroy(fsm);
            if (group != null)
                TarneEngine.Object.DestroyImmediate(group);
        }

        static void Forget(QuestManager manager, Quest quest)
        {
            manager.quests.Remove(quest.id);
            manager.chains[quest.chainId].Remove(quest);
            manager.offers[quest.groupId].Remove(quest);
        }

        // Taking a spot marks its quest's point, hides its content and records it dormant
        // (respawning) or empty; the pick-up fills the bag and the collect counter of the quest
        // under way and answers by the spot's kind. A spot naming a quest no table holds is
        // logged, answered B and left as it stands.
        public static void ExploreSpotTakeAndPickUp()
        {
            GameApp app = GameApp.Instance;
            QuestManager manager = QuestManager.Instance;
            var quest = new PointProbeQuest(kSpotQuest);
            manager.Add(quest);
            var state = new QuestState { questId = kSpotQuest, status = QuestState.kAccepted, quest = quest };
            state.counters[kSpotItem] = new QuestState.Conter("", kSpotItem, 0, 0, 2);
            app.playerData.questLog.active.Add(state);
            WorldState world = app.GetWorldState();
            var spots = new List<StatechartFSM>();
            try
            {
                var cases = new[] {
                    new { respawns = true, end = "Dormant", recorded = ExploreItemStates.Taken, bag = 1 },
                    new { respawns = false, end = "Empty", recorded = ExploreItemStates.Closed, bag = 2 },
                };
                foreach (var c in cases)
                {
                    StatechartFSM fsm = Spot(kSpotMachine, kSpotQuest, c.respawns);
                    spots.Add(fsm);
                    MainLoop.RunFrames(1);
                    string what = c.respawns ? "respawning: " : "one-off: ";
                    Assert.Equal(c.end, fsm.ActiveStateName, what + "the pick-up's answer");
                    Assert.Equal(kSpotItem + ":1=1", quest.points[quest.points.Count - 1], what + "the quest told the first id, the value and true");
                    Assert.True(!fsm.transform.Find("Relic").gameObject.activeSelf, what + "the content hidden");
                    ExploreItemStatesInfo entry = world.EnsureCurrentSceneInfo(kGroup).items[3];
                    Assert.Equal(c.recorded + " " + kSpotQuest, entry.state + " " + entry.itemCode, what + "recorded under group 12, spot 3");
                    Assert.Equal(c.bag + " " + c.bag, app.playerData.itemBag.CountItems(kSpotItem) + " " + state.counters[kSpotItem].current, what + "bag and counter");
                }

                StatechartFSM unknown = null;
                List<string> logged = LogLines.While(() => {
                    unknown = Spot(kSpotMachine, 999, true);
                    spots.Add(unknown);
                    MainLoop.RunFrames(1);
                });
                Assert.Equal("Empty", unknown.ActiveStateName, "an unknown quest: event B");
                Assert.Equal(2, LogLines.Count(logged, "names quest 999"), "logged by the take and the pick-up");
                Assert.True(unknown.transform.Find("Relic").gameObject.activeSelf && quest.points.Count == 2, "nothing taken");
                Assert.Equal(2, app.playerData.itemBag.CountItems(kSpotItem), "nothing given");

                // The destroying take marks and records the same, then the whole spot goes.
                StatechartFSM gone = Spot("machine Gone\nstart Take\nstate Take\n  do TakeExploreItemAndDestroyAction\n", kSpotQuest, false);
                GameObject group = gone.transform.parent.gameObject;
                MainLoop.RunFrames(1);
                EngineHost.RunFrame(0.1f);
                Assert.Equal(kSpotItem + ":1=1", quest.points[quest.points.Count - 1], "the destroying take tells the quest");
                Assert.True(gone == null && group.transform.childCount == 0, "the spot destroyed with its content");
                TarneEngine.Object.DestroyImmediate(group);
            }
            finally
            {
                foreach (StatechartFSM fsm in spots)
                    DestroySpot(fsm);
                app.playerData.questLog.active.Remove(state);
                app.playerData.itemBag.RemoveItems(kSpotItem, app.playerData.itemBag.CountItems(kSpotItem));
                world.RemoveExploreBlock(kGroup);
                Forget(manager, quest);
            }
        }

        const string kOwner = "chart owner";
        const string kNpcMachine =
            "machine Npc\n" +
            "string s = \"\"\n" +
            "start Load\n" +
            "state Load\n" +
            "  do LoadNpcStateAction variable=@s\n" +
            "  on FINISHED -> Check\n" +
            "state Check\n" +
            "  do TriggerCheckAction eventA=yes eventB=no\n" +
            "  on yes -> Talked\n" +
            "  on no -> Alone\n" +
            "state Talked\n" +
            "  do SaveNpcStateAction variable=@s\n" +
            "state Alone\n";

        const string kWatchMachine =
            "machine W\n" +
            "object t = /nothing\n" +
            "bool seen = false\n" +
            "start Watch\n" +
            "state Watch\n" +
            "  do WatchObjectActiveAction target=@t activeEvent=on timeoutEvent=late active=@seen everyFrame=true\n" +
            "  do RecordAction tag=\"r\"\n";

        static StatechartFSM Watching(GameObject target)
        {
            StatechartFSM fsm = ChartFixture.Make(kWatchMachine, false);
            fsm.FindObjectVariable("t").Value = target;
            fsm.enabled = true;
            return fsm;
        }

        static int Seen(string log, string name)
        {
            return LogLines.Count(new List<string>(log.Split(' ')), "r.Event:" + name);
        }

        // An inactive target: the timeout on every frame past 3 s, never the active event; an
        // active one: the active event at most once per 0.3 s, and the bool variable set.
        static string DistanceMachine(string target)
        {
            return "machine D\n" +
                   "float d = 0\n" +
                   "start Measure\n" +
                   "state Measure\n" +
                   "  do PlayerDistanceAction distance=@d" + target + "\n";
        }

        // The player's figure to the owner, or to the target the text names; no figure: nothing.
        public static void PlayerDistanceToTheOwnerOrTheTarget()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero kept = world.LocalPlayer;
            var hero = new LocalHero();
            var body = new GameObject("Hero");
            hero.Bind(body);
            body.transform.position = new Vector3(3f, 0f, 4f);
            var target = new GameObject("DistanceTarget");
            target.transform.position = new Vector3(3f, 0f, 1f);
            StatechartFSM toOwner = ChartFixture.Make(DistanceMachine(""), false);
            StatechartFSM toTarget = ChartFixture.Make(DistanceMachine(" target=/DistanceTarget"), false);
            try
            {
                world.LocalPlayer = null;
                toOwner.enabled = true;
                toTarget.enabled = true;
                EngineHost.RunFrame(0.1f);
                Assert.Exactly(0f, toOwner.FindFloatVariable("d").Value, "no figure yet: nothing stored");
                world.LocalPlayer = hero;
                EngineHost.RunFrame(0.1f);
                Assert.Near(5f, toOwner.FindFloatVariable("d").Value, 1e-5f, "to the owner at the origin");
                Assert.Near(3f, toTarget.FindFloatVariable("d").Value, 1e-5f, "to the target");
                body.transform.position = new Vector3(0f, 0f, 2f);
                EngineHost.RunFrame(0.1f);
                Assert.Near(2f, toOwner.FindFloatVariable("d").Value, 1e-5f, "measured every frame");
                Assert.True(toOwner.ActiveStateName == "Measure", "it never finishes by itself");
            }
            finally
            {
                world.LocalPlayer = kept;
                ChartFixture.Destroy(toOwner);
                ChartFixture.Destroy(toTarget);
                TarneEngine.Object.DestroyImmediate(body);
                TarneEngine.Object.DestroyImmediate(target);
            }
        }

        public static void WatchTimesOutOrSeesTheTargetAtMostEveryThirdOfASecond()
        {
            GameObject hidden = new GameObject("WatchHidden");
            hidden.SetActive(false);
            GameObject shown = new GameObject("WatchShown");
            StatechartFSM idle = null, seeing = null;
            try
            {
                idle = Watching(hidden);
                for (int i = 0; i < 29; ++i)
                    EngineHost.RunFrame(0.1f);
                string early = ChartFixture.Take();
                for (int i = 0; i < 10; ++i)
                    EngineHost.RunFrame(0.1f);
                string late = ChartFixture.Take();
                Assert.Equal("0 0", Seen(early, "late") + " " + Seen(early + late, "on"), "no timeout before 3 s, never the active event");
                Assert.True(Seen(late, "late") >= 9, "the timeout on each frame past 3 s: " + late);
                ChartFixture.Destroy(idle);
                idle = null;

                seeing = Watching(shown);
                for (int i = 0; i < 10; ++i)
                    EngineHost.RunFrame(0.1f);
                int on = Seen(ChartFixture.Take(), "on");
                Assert.True(on >= 3 && on <= 4, "over 1 s at 10 frames a second: every 0.3 s at most: " + on);
                Assert.True(seeing.FindBoolVariable("seen").Value, "the bool variable holds the target's state");
            }
            finally
            {
                if (idle != null)
                    ChartFixture.Destroy(idle);
                if (seeing != null)
                    ChartFixture.Destroy(seeing);
                TarneEngine.Object.DestroyImmediate(hidden);
                TarneEngine.Object.DestroyImmediate(shown);
            }
        }

        // The spot's first id is the counter key; an unset object is the spot's content; the report
        // waits while the content is hidden and tells the server its state once it shows.
        public static void ExploreSpotChecksAndReport()
        {
            GameApp app = GameApp.Instance;
            var state = new QuestState { questId = kSpotQuest, status = QuestState.kAccepted, quest = new PointProbeQuest(kSpotQuest) };
            state.counters[kSpotItem] = new QuestState.Conter("", kSpotItem, 0, 2, 2);
            app.playerData.questLog.active.Add(state);
            const string checks =
                "machine C\nstart Full\n" +
                "state Full\n  do QuestCounterFullAction eventA=full eventB=open\n  on full -> Shown\n  on open -> No\n" +
                "state Shown\n  do CheckObjectActiveAction eventA=yes eventB=no\n  on yes -> Yes\n  on no -> No\n" +
                "state Yes\nstate No\n";
            const string report = "machine R\nstart Report\nstate Report\n  do ReportExploreItemAction\n  on FINISHED -> Told\nstate Told\n";
            var spots = new List<StatechartFSM>();
            NetworkConnection before = app.netClient;
            int mode = app.netSession.connectionMode;
            var link = new RecordingConnection { online = true };
            try
            {
                StatechartFSM full = Spot(checks, kSpotQuest, true);
                spots.Add(full);
                Assert.Equal("Yes", full.ActiveStateName, "a full counter, the content shown");
                state.counters[kSpotItem].current = 1;
                StatechartFSM open = Spot(checks, kSpotQuest, true);
                spots.Add(open);
                Assert.Equal("No", open.ActiveStateName, "a counter short of its count");

                StatechartFSM offline = Spot(report, kSpotQuest, true);
                spots.Add(offline);
                MainLoop.RunFrames(1);
                Assert.Equal("Told", offline.ActiveStateName, "offline: nothing to tell, finished");

                app.netClient = link;
                app.netSession.connectionMode = 1;
                StatechartFSM online = Spot(report, kSpotQuest, true, false);
                spots.Add(online);
                MainLoop.RunFrames(1);
                Assert.True(online.ActiveStateName == "Report" && link.sent.Count == 0, "online with the content hidden: waiting, nothing sent");
                StatechartFSM shown = Spot(report, kSpotQuest, false);
                spots.Add(shown);
                MainLoop.RunFrames(1);
                Assert.Equal("Told", shown.ActiveStateName, "online with the content shown: finished");
                Assert.Equal(1, link.sent.Count, "one message");
                var sent = (ExploreItemStateRequest)link.sent[0];
                Assert.Equal("168 12 3 0 " + kSpotQuest, sent.opcode + " " + sent.GroupKey + " " + sent.Slot + " " + sent.Flag + " " + sent.Value,
                             "group, spot, empty, the quest's id");
            }
            finally
            {
                app.netClient = before;
                app.netSession.connectionMode = mode;
                foreach (StatechartFSM fsm in spots)
                    DestroySpot(fsm);
                app.playerData.questLog.active.Remove(state);
            }
        }

        // The talk scene for the owner's character: the text given or none, asked for with the exit
        // skipped; the action waits while the request is pending or the scene shows.
        public static void TextPanelsOpenTheTalkSceneAndWaitForItsEnd()
        {
            GameApp app = GameApp.Instance;
            SceneChangeRequest before = app.mainController;
            var flow = new GameObject("Flow").AddComponent<BareSceneController>();
            app.mainController = flow;
            var cases = new[] {
                new { action = "ShowValuePanelAction", text = "", mode = NpcTalkScreen.QuestTalkMode },
                new { action = "ShowTextPanelAction key=\"npc.world.greeting\"", text = LocalizationManager.Instance.GetText("npc.world.greeting"), mode = NpcTalkScreen.SmallTalk },
            };
            int modeBefore = NpcTalkScreen.DialogMode;
            try
            {
                foreach (var c in cases)
                {
                    flow.currentState = 6;
                    // Left by a quest's talk task: only the text action starts its pages as small talk.
                    NpcTalkScreen.DialogMode = NpcTalkScreen.QuestTalkMode;
                    StatechartFSM fsm = ChartFixture.Make("machine T\nstart Show\nstate Show\n  do " + c.action + "\n  on FINISHED -> Done\nstate Done\n", false);
                    fsm.gameObject.AddComponent<TriggerZone>().npcId = 7;
                    fsm.enabled = true;
                    try
                    {
                        Assert.Equal("21 False True 7 " + c.text, flow.nextState + " " + flow.skipEnter + " " + flow.skipExit + " " + NpcTalkScreen.NpcId + " " + NpcTalkScreen.DialogText, c.action + ": the request and the talk state");
                        Assert.Equal(c.mode, NpcTalkScreen.DialogMode, c.action + ": the talk's mode");
                        EngineHost.RunFrame(0.02f);
                        Assert.Equal("Show", fsm.ActiveStateName, c.action + ": waiting while the request is pending");
                        flow.Step();
                        EngineHost.RunFrame(0.02f);
                        Assert.Equal("Show", fsm.ActiveStateName, c.action + ": and while the talk shows");
                        flow.Set(6, false, false, false);
                        flow.Step();
                        EngineHost.RunFrame(0.02f);
                        Assert.Equal("Done", fsm.ActiveStateName, c.action + ": finished once it has been left");
                    }
                    finally
                    {
                        ChartFixture.Destroy(fsm);
                    }
                }
            }
            finally
            {
                NpcTalkScreen.DialogMode = modeBefore;
                app.mainController = before;
                TarneEngine.Object.DestroyImmediate(flow.gameObject);
            }
        }

        // Both ask for their scene unless it shows, and finish once it has been left: the main
        // screen (28) and, the tutorial's fifth group done, scene 9.
        public static void ScreenActionsWaitForTheirSceneToBeLeft()
        {
            GameApp app = GameApp.Instance;
            SceneChangeRequest before = app.mainController;
            var flow = new GameObject("Flow").AddComponent<BareSceneController>();
            app.mainController = flow;
            var cases = new[] {
                new { action = "ReturnToMainAction", scene = GameScreenManager.MainMenuScene },
                new { action = "OpenSceneAfterTutorialAction", scene = OpenSceneAfterTutorialAction.Scene },
            };
            try
            {
                foreach (var c in cases)
                {
                    flow.currentState = 6;
                    flow.pending = false;
                    StatechartFSM fsm = ChartFixture.Make("machine S\nstart Go\nstate Go\n  do " + c.action + "\n  on FINISHED -> Done\nstate Done\n");
                    try
                    {
                        Assert.True(flow.pending && flow.nextState == c.scene, c.action + ": asks for scene " + c.scene + ", not " + flow.nextState);
                        EngineHost.RunFrame(0.02f);
                        EngineHost.RunFrame(0.02f);
                        Assert.Equal("Go " + c.scene, fsm.ActiveStateName + " " + flow.Current, c.action + ": waiting while it shows");
                        flow.Set(6, false, false, false);
                        EngineHost.RunFrame(0.02f);
                        EngineHost.RunFrame(0.02f);
                        Assert.Equal("Done", fsm.ActiveStateName, c.action + ": finished once it has been left");
                    }
                    finally
                    {
                        ChartFixture.Destroy(fsm);
                    }
                }
            }
            finally
            {
                app.mainController = before;
                TarneEngine.Object.DestroyImmediate(flow.gameObject);
            }
        }

        public static void QuestCounterCheckOnceOrEveryFrame()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            var state = new QuestState { questId = 77, status = QuestState.kAccepted, quest = new Quest(77) };
            state.counters[4] = new QuestState.Conter("", 4, 0, 0, 5);
            log.active.Add(state);
            StatechartFSM once = ChartFixture.Make("machine C\nstart A\nstate A\n do HasQuestCounterAction key=4 eventA=yes eventB=no\n on yes -> Held\n on no -> Not\nstate Held\nstate Not\n");
            StatechartFSM missing = ChartFixture.Make("machine C\nstart A\nstate A\n do HasQuestCounterAction key=5 eventA=yes eventB=no\n on yes -> Held\n on no -> Not\nstate Held\nstate Not\n");
            StatechartFSM frames = ChartFixture.Make("machine F\nstart A\nstate A\n do HasQuestCounterAction key=4 eventA=yes everyFrame=true\n");
            try
            {
                Assert.Equal("Held Not", once.ActiveStateName + " " + missing.ActiveStateName, "a counted key: A; another: B");
                MainLoop.RunFrames(2);
                var action = (HasQuestCounterAction)frames.Machine.ActiveState.Actions[0];
                Assert.True(!action.Finished && action.everyFrame && action.key.Value == 4, "every frame: unfinished, the key kept");
            }
            finally
            {
                log.active.Remove(state);
                ChartFixture.Destroy(once);
                ChartFixture.Destroy(missing);
                ChartFixture.Destroy(frames);
            }
        }

        public static void NpcStateLoadTriggerCheckAndSave()
        {
            NpcStateTable states = GameApp.Instance.playerData.npcStates;
            states.Add(new NpcStateEntry(9, kOwner, "waiting"));
            StatechartFSM alone = ChartFixture.Make(kNpcMachine);
            StatechartFSM zoned = ChartFixture.Make(kNpcMachine, false);
            try
            {
                Assert.Equal("waiting", alone.FindStringVariable("s").Value, "the stored state loaded");
                Assert.Equal("Alone", alone.ActiveStateName, "no trigger zone: event B");
                Assert.Equal("waiting", states.GetState(kOwner), "nothing saved");

                zoned.gameObject.AddComponent<TriggerZone>();
                zoned.enabled = true;
                MainLoop.RunFrames(1);
                Assert.Equal("Talked", zoned.ActiveStateName, "the zone takes the check: event A");
                Assert.True(zoned.FindStringVariable("s").Value == "Talked" && states.GetState(kOwner) == "Talked", "the state's name saved as the NPC's state");
                Assert.True(!zoned.Machine.ActiveState.Actions[0].Finished, "the save action does not finish");
            }
            finally
            {
                ChartFixture.Destroy(alone);
                ChartFixture.Destroy(zoned);
                states.table.Remove(kOwner);
            }
        }
    }
}
