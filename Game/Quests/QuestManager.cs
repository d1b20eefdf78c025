using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Every quest definition, built once from the quest table: by id and in the chain and offer
    // groupings (each list in quest-table order, each quest once). A record that cannot be built
    // is skipped with a line naming it; the rest load.
    public class QuestManager
    {
        static QuestManager s_Instance;

        // The quests' log lines; plain-mono tests read them here.
        public static Action<LogType, string> Log = (type, text) =>
        {
            if (type == LogType.Error)
                Debug.LogError(text);
            else
                Debug.Log(text);
        };

        public readonly Dictionary<int, Quest> quests = new Dictionary<int, Quest>();
        // Each chain's quests in the order they were added.
        public readonly Dictionary<short, List<Quest>> chains = new Dictionary<short, List<Quest>>();
        public readonly Dictionary<short, List<Quest>> offers = new Dictionary<short, List<Quest>>();

        public Dictionary<short, List<Quest>> ByChain { get { return chains; } }
        public Dictionary<short, List<Quest>> ByOffer { get { return offers; } }

        public static QuestManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new QuestManager();
                return s_Instance;
            }
        }

        // A store too short for a table ends the build with a logged error; start-up goes on.
        public static void CreateQuestHandlers()
        {
            try
            {
                Instance.Build(new QuestTables(RecordTableStore.Instance, GameConfig.Instance, new System.Random()));
            }
            catch (IndexOutOfRangeException e)
            {
                Log(LogType.Error, "QuestManager: " + e.Message);
            }
        }

        public static Quest CreateKind(int kind, int id)
        {
            switch (kind)
            {
                case 1: return new TallyQuest(id);
                case 2: return new VisitQuest(id);
                case 3: return new DeliveryQuest(id);
                case 4: return new ReportQuest(id);
                case 5: return new CollectQuest(id);
                case 6: return new MilestoneQuest(id);
                case 7: return new SearchQuest(id);
                default: return null;
            }
        }

        // A store without the quest table ends the build; an empty or missing table builds nothing.
        public void Build(QuestTables tables)
        {
            PackedRecordTable[] all = tables.store.tables;
            if (all == null || all.Length <= Quest.kQuestTable)
                throw new IndexOutOfRangeException("record table " + Quest.kQuestTable + " past the store");
            Clear();
            PackedRecordTable t = all[Quest.kQuestTable];
            if (t == null || t.rowWords == null)
                return;
            for (int r = 0; r < t.rowCount; ++r)
            {
                int kind = t.AccessInt(r, 39, 0, false);
                int id = t.AccessInt(r, 0, 0, false);
                Quest quest = CreateKind(kind, id);
                if (quest == null)
                {
                    Log(LogType.Log, "QuestManager: quest " + id + " skipped: kind " + kind + " unknown");
                    continue;
                }
                if (quests.ContainsKey(id))
                {
                    Log(LogType.Error, "QuestManager: quest " + id + " skipped: id given twice, the first kept");
                    continue;
                }
                quest.kind = kind;
                try
                {
                    quest.Load(tables, r);
                }
                catch (QuestRecordException e)
                {
                    Log(LogType.Error, "QuestManager: quest " + id + " skipped: " + e.Message);
                    continue;
                }
                quests.Add(id, quest);
            }
            foreach (Quest q in quests.Values)
            {
                Group(chains, q.chainId, q);
                Group(offers, q.groupId, q);
            }
        }

        static void Group(Dictionary<short, List<Quest>> groups, short key, Quest quest)
        {
            List<Quest> list;
            if (!groups.TryGetValue(key, out list))
                groups[key] = list = new List<Quest>();
            list.Add(quest);
        }

        // A hand-built definition; a second one of an id replaces the first, in its groupings too.
        public void Add(Quest quest)
        {
            Quest old;
            if (quests.TryGetValue(quest.id, out old))
            {
                chains[old.chainId].Remove(old);
                offers[old.groupId].Remove(old);
            }
            quests[quest.id] = quest;
            Group(chains, quest.chainId, quest);
            Group(offers, quest.groupId, quest);
        }

        public void Clear()
        {
            quests.Clear();
            chains.Clear();
            offers.Clear();
        }

        public Quest Get(int id)
        {
            Quest quest;
            return quests.TryGetValue(id, out quest) ? quest : null;
        }

        public List<Quest> GetChain(short chain)
        {
            List<Quest> list;
            return chains.TryGetValue(chain, out list) ? list : null;
        }
    }
}
