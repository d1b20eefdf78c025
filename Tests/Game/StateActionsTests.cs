using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The game's state-machine actions on fixture machines.
    public static class StateActionsTests
    {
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
