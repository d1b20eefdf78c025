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
