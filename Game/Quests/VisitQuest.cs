using System.Collections.Generic;

namespace TarneGame
{
    // Kind 2: reach one character's place.
    public class VisitQuest : Quest
    {
        public short targetId;
        public PointList points;
        public string textKey = "";

        public VisitQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            NpcConfig target = Character(tables, t.AccessString(kindRecord, 0, "", false));
            targetId = target.id;
            points = target.points;
            textKey = t.AccessString(kindRecord, 1, "", false);
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
            AddCounter(counters, new QuestState.Conter("", targetId, 2, 0, 1));
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            Start(counters);
        }

        public override bool IsComplete(QuestState state)
        {
            QuestState.Conter counter;
            return state.counters.TryGetValue(targetId, out counter) && counter.current >= counter.required;
        }

        public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            return new Dictionary<string, PointList> { { targetId.ToString(), points } };
        }
    }
}
