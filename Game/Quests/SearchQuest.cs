using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    public class SearchTarget
    {
        public PointList points;
        public string itemName = "";
        public short itemId;
    }

    // Kind 7: find one each of up to five items at their spots.
    public class SearchQuest : Quest
    {
        public readonly List<SearchTarget> targets = new List<SearchTarget>();

        public SearchQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            targets.Clear();
            for (int i = 0; i < 5; ++i)
            {
                string name = t.AccessString(kindRecord, 3 * i + 2, "", false);
                if (string.IsNullOrEmpty(name))
                    continue;
                SpecialItemConfig item = Item(tables, name);
                targets.Add(new SearchTarget {
                    itemName = item.name, itemId = item.id,
                    points = ParsePoints(t.AccessInt(kindRecord, 3 * i, 0, false), t.AccessString(kindRecord, 3 * i + 1, "", false)),
                });
            }
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
            IQuestBag bag = Bag;
            foreach (SearchTarget target in targets)
            {
                if (target.itemId == 0)
                    continue;
                QuestManager.Log(LogType.Log, "QuestManager: quest " + id + " searches " + target.itemName);
                AddCounter(counters, new QuestState.Conter(target.itemName, target.itemId, 1, bag.CountItems(target.itemId), 1));
            }
            ResetPoints();
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            Start(counters);
        }

        public override bool IsComplete(QuestState state)
        {
            IQuestBag bag = Bag;
            foreach (SearchTarget target in targets)
            {
                if (target.itemId != 0 && (!state.counters.ContainsKey(target.itemId) || !bag.HasItems(target.itemId, 1)))
                    return false;
            }
            return true;
        }

        void TakeBack(Dictionary<int, QuestState.Conter> counters, bool all)
        {
            IQuestBag bag = Bag;
            foreach (QuestState.Conter counter in counters.Values)
            {
                if (counter.kind == 1)
                    bag.RemoveItems((short)counter.key, all ? counter.required : counter.current);
            }
        }

        public override void Release(Dictionary<int, QuestState.Conter> counters)
        {
            TakeBack(counters, false);
            ResetPoints();
        }

        public override void OnComplete(Dictionary<int, QuestState.Conter> counters)
        {
            TakeBack(counters, true);
        }

        void ResetPoints()
        {
            foreach (SearchTarget target in targets)
                ResetReached(target.points);
        }

        string Filled(Dictionary<int, QuestState.Conter> counters, bool done)
        {
            string text = Text(objectiveKey);
            for (int i = 0; i < targets.Count; ++i)
                text = Fill(text, i, done ? 1 : CurrentOf(counters, targets[i].itemId), 1);
            return text;
        }

        public override string GetObjectiveText(Dictionary<int, QuestState.Conter> counters)
        {
            return Filled(counters, false);
        }

        public override string GetDoneObjectiveText()
        {
            return Filled(null, true);
        }

        public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            var points = new Dictionary<string, PointList>();
            for (int i = 0; i < targets.Count; ++i)
            {
                SearchTarget target = targets[i];
                QuestState.Conter counter;
                if (target.itemId != 0 && (!state.counters.TryGetValue(target.itemId, out counter) || counter.current <= 0))
                    points[MarkerKey(id, i)] = target.points;
            }
            return points;
        }

        public override void SetPointState(short targetId, int index, int value)
        {
            foreach (SearchTarget target in targets)
            {
                if (target.itemId > 0 && target.itemId == targetId && index >= 0 && index < target.points.entries.Count)
                    target.points.entries[index].Value = value;
            }
        }
    }
}
