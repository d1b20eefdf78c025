using System.Collections.Generic;

namespace TarneGame
{
    // The quest definitions by id and by chain. Declared ahead of the quest content:
    // CreateQuestHandlers builds none yet, so definitions come from Add.
    public class QuestManager
    {
        static QuestManager s_Instance;

        public readonly Dictionary<int, Quest> quests = new Dictionary<int, Quest>();
        // Each chain's quests in the order they were added.
        public readonly Dictionary<short, List<Quest>> chains = new Dictionary<short, List<Quest>>();

        public static QuestManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new QuestManager();
                return s_Instance;
            }
        }

        public static void CreateQuestHandlers()
        {
        }

        // A second definition of one id replaces the first, in its chain as well.
        public void Add(Quest quest)
        {
            Quest old;
            if (quests.TryGetValue(quest.id, out old))
                chains[old.chainId].Remove(old);
            quests[quest.id] = quest;
            List<Quest> chain;
            if (!chains.TryGetValue(quest.chainId, out chain))
                chains[quest.chainId] = chain = new List<Quest>();
            chain.Add(quest);
        }

        public void Clear()
        {
            quests.Clear();
            chains.Clear();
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
