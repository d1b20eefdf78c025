using System.Collections.Generic;

namespace TarneGame
{
    public class MilestoneMarker
    {
        public PointList points;
    }

    // Kind 6: reach a threshold value or a one-off condition, both counted under key 0.
    public class MilestoneQuest : Quest
    {
        public readonly List<MilestoneMarker> markers = new List<MilestoneMarker>();
        public byte value0;
        public short threshold;
        public bool onceFlag;

        public MilestoneQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            value0 = (byte)t.AccessInt(kindRecord, 0, 0, false);
            threshold = (short)t.AccessInt(kindRecord, 2, 0, false);
            markers.Clear();
            for (int i = 0; i < 2; ++i)
            {
                int area = t.AccessInt(kindRecord, 3 + 2 * i, 0, false);
                if (area != 0)
                    markers.Add(new MilestoneMarker { points = ParsePoints(area, t.AccessString(kindRecord, 4 + 2 * i, "", false)) });
            }
            onceFlag = t.AccessInt(kindRecord, 7, 0, false) == 1;
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
            if (threshold > 0)
                AddCounter(counters, new QuestState.Conter("", 0, 3, 0, threshold));
            if (onceFlag)
                AddCounter(counters, new QuestState.Conter("", 0, 4, 0, 1));
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            Start(counters);
        }

        public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            var points = new Dictionary<string, PointList>();
            for (int i = 0; i < markers.Count; ++i)
                points[i.ToString()] = markers[i].points;
            return points;
        }
    }
}
