using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // One NPC's story state: its name (the key it is stored and saved under), the state text the
    // scripts compare and set, and the number quests name it by.
    public class NpcStateEntry
    {
        public string name;
        public string state;
        public short npcNumber;

        public NpcStateEntry(short npcNumber, string name, string state)
        {
            this.npcNumber = npcNumber;
            this.name = name ?? "";
            this.state = state ?? "";
        }
    }

    // Every NPC's state text by its scene-object name. A new game fills it from the NPC table,
    // a save by the entries' names; the content gives each NPC the same text as key and name, so
    // both find the same entries, and a record that does not is logged at the rebuild. A name not
    // stored fails with a missing key and creates nothing.
    public class NpcStateTable
    {
        const string kLog = "npc states: ";

        public Dictionary<string, NpcStateEntry> table = new Dictionary<string, NpcStateEntry>();

        public void Reload()
        {
            table.Clear();
            foreach (KeyValuePair<string, NpcConfig> npc in GameConfig.Instance.npcs)
            {
                if (npc.Value.name != npc.Key)
                    Debug.LogError(kLog + "the NPC \"" + npc.Key + "\" is named \"" + npc.Value.name + "\": its saved state reads back under the name");
                table[npc.Key] = new NpcStateEntry(npc.Value.id, npc.Value.name, npc.Value.text6);
            }
        }

        public Dictionary<string, NpcStateEntry> GetTable()
        {
            return table;
        }

        public void Add(NpcStateEntry entry)
        {
            table[entry.name] = entry;
        }

        public void Clear()
        {
            table.Clear();
        }

        public string GetState(string name)
        {
            return table[name].state;
        }

        public void SetState(string name, string state)
        {
            table[name].state = state;
        }

        public string GetTalkKeys(string name) { return GameConfig.Instance.npcs[name].text3; }
        public int GetServiceKind(string name) { return GameConfig.Instance.npcs[name].value7; }
        public short GetNpcNumber(string name) { return GameConfig.Instance.npcs[name].id; }
    }
}
