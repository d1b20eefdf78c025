using System.Collections.Generic;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The NPC state table over the game's NPC table.
    public static class NpcStatesTests
    {
        public static void ReloadSetAndMissingNames()
        {
            SaveFixture.LoadTables(GameConfig.NpcTable);
            GameConfig.Instance.npcs.Clear();
            GameConfig.Instance.LoadNpcs();
            var table = new NpcStateTable();
            Assert.Equal(0, SaveFixture.Errors(table.Reload).Count, "the content names each NPC as its key");
            Assert.Equal("4 waiting field waiting waiting", table.table.Count + " " + table.GetState("WorldNpc") + " " + table.GetState("Area1Npc") + " " + table.GetState("WorldScout") + " " + table.GetState("WorldSage"), "each initial state");
            table.SetState("Area1Npc", "helped");
            Assert.True(table.GetState("Area1Npc") == "helped" && table.table["Area1Npc"].npcNumber == 2, "set; the number unchanged");
            table.Reload();
            Assert.Equal("field", table.GetState("Area1Npc"), "a second reload discards it");
            NpcStateEntry entry = table.table["WorldNpc"];
            table.Clear();
            table.Add(entry);
            Assert.True(table.table.Count == 1 && table.GetState("WorldNpc") == "waiting", "cleared and added back");
            Assert.Throws<KeyNotFoundException>(() => table.GetState("Nobody"), "a name not stored fails");
            Assert.Throws<KeyNotFoundException>(() => table.SetState("Nobody", "x"), "for a set as well");
            Assert.Equal(1, table.table.Count, "and creates nothing");
            Assert.Equal("npc.area1.greeting 1 2", table.GetTalkKeys("Area1Npc") + " " + table.GetServiceKind("Area1Npc") + " " + table.GetNpcNumber("Area1Npc"),
                "the configuration lookups");

            GameConfig.Instance.npcs["WorldNpc"].name = "Warden";
            Assert.Equal(1, SaveFixture.Errors(table.Reload).Count, "a record whose name is not its key is logged");
        }
    }
}
