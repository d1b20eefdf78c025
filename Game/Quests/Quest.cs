using System;
using System.Collections.Generic;

namespace TarneGame
{
    // A quest definition: declared ahead of the quest content, with the values and the hooks the
    // quest log reads. The hooks' defaults count the definition's objectives: a copy of each
    // template counter, item objectives (kinds 3, 5 and 7) starting from the items held.
    public class Quest
    {
        public const byte kAlwaysRepeat = 127;

        public int id;
        public short chainId;
        public short groupId;
        public short order;
        // 1: the chain advances by itself.
        public byte chained;
        public byte rewardTier;
        public byte repeatDays;
        // 1 to 7.
        public int kind;
        // 0: none.
        public short giver;
        public short reporter;
        public string reporterName = "";
        public string titleKey = "";
        public string descriptionKey = "";
        public int chainValue;
        public QuestCondition condition = new QuestCondition();
        public QuestReward reward = new QuestReward();
        // The objectives, copied into every state's counter table.
        public readonly List<QuestState.Conter> objectives = new List<QuestState.Conter>();

        public bool IsChained
        {
            get { return chained == 1; }
        }

        // 127 always, 0 never, otherwise once that many whole days have passed.
        public bool CanRepeat(DateTime completedAt)
        {
            if (repeatDays == kAlwaysRepeat)
                return true;
            if (repeatDays == 0)
                return false;
            return (DateTime.Now - completedAt).TotalDays >= repeatDays;
        }

        public bool IsItemKind
        {
            get { return kind == 3 || kind == 5 || kind == 7; }
        }

        public virtual void InitCounters(Dictionary<int, QuestState.Conter> counters)
        {
            RestoreCounters(counters);
            if (!IsItemKind)
                return;
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            foreach (QuestState.Conter counter in counters.Values)
                counter.current = Math.Max(0, Math.Min(bag.CountItems(counter.key), counter.required));
        }

        public virtual void RestoreCounters(Dictionary<int, QuestState.Conter> counters)
        {
            foreach (QuestState.Conter objective in objectives)
                counters[objective.key] = new QuestState.Conter(objective.name, objective.key, objective.kind, 0, objective.required);
        }

        public virtual void ReleaseCounters(Dictionary<int, QuestState.Conter> counters)
        {
        }

        public virtual bool IsMet(QuestState state)
        {
            foreach (QuestState.Conter counter in state.counters.Values)
            {
                if (counter.current < counter.required)
                    return false;
            }
            return true;
        }

        public virtual void OnCompleted(QuestState state)
        {
        }

        // Reporter name to the places the map marks; none until the quest content places them.
        public virtual Dictionary<string, PointList> GetTargets(QuestState state)
        {
            return new Dictionary<string, PointList>();
        }

        public virtual PointList GetTurnInTarget()
        {
            return null;
        }

        public virtual string GetMetText(Dictionary<int, QuestState.Conter> counters)
        {
            return "";
        }

        public virtual string GetObjectiveText(Dictionary<int, QuestState.Conter> counters)
        {
            return "";
        }

        public virtual string GetProgressText(Dictionary<int, QuestState.Conter> counters)
        {
            return "";
        }

        public virtual string GetCompletedText()
        {
            return "";
        }
    }

    // Declared ahead of the quest content: accepts everything.
    public class QuestCondition
    {
        public virtual bool Check()
        {
            return true;
        }
    }

    // Declared ahead of the quest content: grants nothing.
    public class QuestReward
    {
        public virtual void Grant(byte tier)
        {
        }
    }
}
