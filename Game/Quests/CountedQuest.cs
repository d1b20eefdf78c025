using System.Collections.Generic;

namespace TarneGame
{
    // An objective entry counted up to count under its key (a target id or an item id); count 0
    // makes it inactive.
    public abstract class CountedEntry
    {
        public PointList points;
        public byte count;

        public abstract short Key { get; }
    }

    // The kinds that count up to three entries (tally and collect): complete when every active
    // entry's counter reached its count; "{i}" of an active entry i reads "current/count".
    public abstract class CountedQuest<T> : Quest where T : CountedEntry
    {
        public readonly List<T> targets = new List<T>();

        protected CountedQuest(int id) : base(id)
        {
        }

        public override bool IsComplete(QuestState state)
        {
            foreach (T target in targets)
            {
                QuestState.Conter counter;
                if (target.count != 0 && (!state.counters.TryGetValue(target.Key, out counter) || counter.current < target.count))
                    return false;
            }
            return true;
        }

        string Filled(string key, Dictionary<int, QuestState.Conter> counters, bool done)
        {
            string text = Text(key);
            for (int i = 0; i < targets.Count; ++i)
            {
                T target = targets[i];
                if (target.count != 0)
                    text = Fill(text, i, done ? target.count : CurrentOf(counters, target.Key), target.count);
            }
            return text;
        }

        public override string GetObjectiveText(Dictionary<int, QuestState.Conter> counters)
        {
            return Filled(objectiveKey, counters, false);
        }

        public override string GetDoneObjectiveText()
        {
            return Filled(objectiveKey, null, true);
        }

        public override string GetProgressText(Dictionary<int, QuestState.Conter> counters)
        {
            return Filled(progressKey, counters, false);
        }
    }
}
