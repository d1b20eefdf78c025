using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    public class CollectTarget : CountedEntry
    {
        // The item's configured name, a text key; also the counter's name.
        public string itemName = "";
        public short itemId;

        public override short Key { get { return itemId; } }
    }

    // Kind 5: gather up to three kinds of item; their spots are marker points.
    public class CollectQuest : CountedQuest<CollectTarget>
    {
        public CollectQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            targets.Clear();
            for (int i = 0; i < 3; ++i)
            {
                string name = t.AccessString(kindRecord, 4 * i, "", false);
                if (string.IsNullOrEmpty(name))
                    continue;
                SpecialItemConfig item = Item(tables, name);
                targets.Add(new CollectTarget {
                    itemName = item.name, itemId = item.id,
                    count = (byte)t.AccessInt(kindRecord, 4 * i + 1, 0, false),
                    points = ParsePoints(t.AccessInt(kindRecord, 4 * i + 2, 0, false), t.AccessString(kindRecord, 4 * i + 3, "", false)),
                });
            }
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
            IQuestBag bag = Bag;
            foreach (CollectTarget target in targets)
            {
                if (target.count == 0)
                    continue;
                QuestManager.Log(LogType.Log, "QuestManager: quest " + id + " collects " + target.itemName);
                AddCounter(counters, new QuestState.Conter(target.itemName, target.itemId, 1, bag.CountItems(target.itemId), target.count));
            }
            ResetPoints();
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            Start(counters);
        }

        public override void Release(Dictionary<int, QuestState.Conter> counters)
        {
            IQuestBag bag = Bag;
            foreach (QuestState.Conter counter in counters.Values)
                bag.RemoveItems((short)counter.key, counter.current);
            ResetPoints();
        }

        public override void OnComplete(Dictionary<int, QuestState.Conter> counters)
        {
            IQuestBag bag = Bag;
            foreach (QuestState.Conter counter in counters.Values)
                bag.RemoveItems((short)counter.key, counter.required);
        }

        void ResetPoints()
        {
            foreach (CollectTarget target in targets)
            {
                if (target.count != 0)
                    ResetReached(target.points);
            }
        }

        public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            var points = new Dictionary<string, PointList>();
            for (int i = 0; i < targets.Count; ++i)
            {
                CollectTarget target = targets[i];
                QuestState.Conter counter;
                if (target.count != 0 && (!state.counters.TryGetValue(target.itemId, out counter) || counter.current < target.count))
                    points[MarkerKey(id, i)] = target.points;
            }
            return points;
        }

        public override void SetPointState(short targetId, int index, int value)
        {
            foreach (CollectTarget target in targets)
            {
                if (target.count == 0 || target.itemId != targetId)
                    continue;
                if (index < 0 || index >= target.points.entries.Count)
                    QuestManager.Log(LogType.Log, "QuestManager: quest " + id + ": no point " + index);
                else
                    target.points.entries[index].Value = value;
            }
        }
    }
}
