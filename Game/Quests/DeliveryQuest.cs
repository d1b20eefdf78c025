using System.Collections.Generic;
using System.Text;
using TarneEngine;

namespace TarneGame
{
    public class DeliveryItem
    {
        public short itemId;
        public byte count;
    }

    // Kind 3: carry the items handed over at acceptance to a destination character.
    public class DeliveryQuest : Quest
    {
        public readonly List<DeliveryItem> items = new List<DeliveryItem>();
        public short destinationId;
        public PointList points;
        public string textKey = "";

        public DeliveryQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            items.Clear();
            for (int i = 0; i < 3; ++i)
            {
                string name = t.AccessString(kindRecord, 2 * i, "", false);
                if (string.IsNullOrEmpty(name))
                    continue;
                SpecialItemConfig item = Item(tables, name);
                QuestManager.Log(LogType.Log, "QuestManager: quest " + id + " delivers " + name);
                items.Add(new DeliveryItem { itemId = item.id, count = (byte)t.AccessInt(kindRecord, 2 * i + 1, 0, false) });
            }
            destinationId = Character(tables, t.AccessString(kindRecord, 6, "", false)).id;
            points = ParsePoints(t.AccessInt(kindRecord, 7, 0, false), t.AccessString(kindRecord, 8, "", false));
            textKey = t.AccessString(kindRecord, 9, "", false);
        }

        void MakeCounters(Dictionary<int, QuestState.Conter> counters, bool handOver)
        {
            foreach (DeliveryItem item in items)
            {
                if (item.count == 0)
                    continue;
                AddCounter(counters, new QuestState.Conter("", item.itemId, 1, item.count, item.count));
                if (handOver)
                    Bag.AddStock(item.itemId, false);
            }
            AddCounter(counters, new QuestState.Conter("", destinationId, 2, 0, 1));
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
            MakeCounters(counters, true);
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            MakeCounters(counters, false);
        }

        public override bool IsComplete(QuestState state)
        {
            IQuestBag bag = Bag;
            QuestState.Conter counter;
            foreach (DeliveryItem item in items)
            {
                if (item.count != 0 && (!state.counters.ContainsKey(item.itemId) || !bag.HasItems(item.itemId, item.count)))
                    return false;
            }
            return state.counters.TryGetValue(destinationId, out counter) && counter.current >= counter.required;
        }

        void TakeBack(Dictionary<int, QuestState.Conter> counters)
        {
            IQuestBag bag = Bag;
            foreach (QuestState.Conter counter in counters.Values)
            {
                if (counter.kind == 1)
                    bag.RemoveItems((short)counter.key, counter.required);
            }
        }

        public override void Release(Dictionary<int, QuestState.Conter> counters)
        {
            TakeBack(counters);
        }

        public override void OnComplete(Dictionary<int, QuestState.Conter> counters)
        {
            TakeBack(counters);
        }

        public override string GetDoneObjectiveText()
        {
            var text = new StringBuilder();
            foreach (DeliveryItem item in items)
            {
                if (item.count != 0)
                    text.Append(item.count).Append(kCountSeparator).Append(item.count).Append(kDeliveryTerminator);
            }
            return text.ToString();
        }

        public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            return new Dictionary<string, PointList> { { destinationId.ToString(), points } };
        }
    }
}
