using System.Collections.Generic;

namespace TarneGame
{
    // Kind 4: talk to a character; complete as soon as it is held.
    public class ReportQuest : Quest
    {
        public short characterId;
        public byte value1;
        public string textKey = "";

        public ReportQuest(int id) : base(id)
        {
        }

        public override void Load(QuestTables tables, int r)
        {
            base.Load(tables, r);
            PackedRecordTable t = KindTable(tables);
            characterId = FindIdByName(t.AccessString(kindRecord, 0, "", false), tables.TableOrNull(kNameTable));
            value1 = (byte)t.AccessInt(kindRecord, 1, 0, false);
            textKey = t.AccessString(kindRecord, 2, "", false);
        }

        public override void Start(Dictionary<int, QuestState.Conter> counters)
        {
        }

        public override void Restart(Dictionary<int, QuestState.Conter> counters)
        {
        }

        public override bool IsComplete(QuestState state)
        {
            return true;
        }

        public override string GetObjectiveText(Dictionary<int, QuestState.Conter> counters)
        {
            return "";
        }

        public override string GetDoneObjectiveText()
        {
            return "";
        }
    }
}
