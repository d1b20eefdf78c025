using System.Collections.Generic;

namespace TarneGame
{
    public class TallyTarget : CountedEntry
    {
        public string name = "";
        public short targetId;

        public override short Key { get { return targetId; } }
    }

    // Kind 1: count events (kills) on up to three target ids.
    public class TallyQuest : CountedQuest<TallyTarget>
    {
        public TallyQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            targets.Clear();
            for (int i = 0; i < 3; ++i)
            {
                targets.Add(new TallyTarget {
                    targetId = (short)t.AccessInt(kindRecord, 5 * i, 0, false),
                    name = t.AccessString(kindRecord, 5 * i + 1, "", false),
                    count = (byte)t.AccessInt(kindRecord, 5 * i + 2, 0, false),
                    points = ParsePoints(t.AccessInt(kindRecord, 5 * i + 3, 0, false), t.AccessString(kindRecord, 5 * i + 4, "", false)),
                });
            }
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
            foreach (TallyTarget target in targets)
            {
                if (target.count != 0)
                    AddCounter(counters, new QuestState.Conter(target.name, target.targetId, 0, 0, target.count));
            }
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            Start(counters);
        }

        public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            var points = new Dictionary<string, PointList>();
            for (int i = 0; i < targets.Count; ++i)
            {
                if (targets[i].count != 0 && state.counters.ContainsKey(targets[i].targetId))
                    points[MarkerKey(id, i)] = targets[i].points;
            }
            return points;
        }
    }
}
