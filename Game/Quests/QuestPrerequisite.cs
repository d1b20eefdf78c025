using System.Collections.Generic;

namespace TarneGame
{
    public interface IQuestCondition
    {
        bool IsMet();
    }

    public struct PrerequisitePair
    {
        public short value;
        public byte count;
    }

    // Columns 11-27 of a quest record. Only the required chain decides; the rest is kept for the
    // quest log and screens.
    public class QuestPrerequisite : IQuestCondition
    {
        public short requiredChain;
        public byte value12;
        public readonly List<PrerequisitePair> pairs = new List<PrerequisitePair>();
        public readonly byte[] values = new byte[9];

        public void Load(PackedRecordTable t, int r)
        {
            requiredChain = (short)t.AccessInt(r, 11, 0, false);
            value12 = (byte)t.AccessInt(r, 12, 0, false);
            pairs.Clear();
            for (int i = 0; i < 3; ++i)
                pairs.Add(new PrerequisitePair { value = (short)t.AccessInt(r, 13 + 2 * i, 0, false), count = (byte)t.AccessInt(r, 14 + 2 * i, 0, false) });
            for (int i = 0; i < values.Length; ++i)
                values[i] = (byte)t.AccessInt(r, 19 + i, 0, false);
        }

        // Chain 0, or a chain with no quests, is met; otherwise every quest of it is done.
        public bool IsMet()
        {
            return IsMet(GameApp.Instance.playerData.questLog);
        }

        public bool IsMet(QuestLog log)
        {
            if (requiredChain == 0)
                return true;
            List<Quest> chain;
            if (!QuestManager.Instance.ByChain.TryGetValue(requiredChain, out chain))
                return true;
            foreach (Quest q in chain)
            {
                if (!log.IsCompleted(q.id))
                    return false;
            }
            return true;
        }
    }
}
