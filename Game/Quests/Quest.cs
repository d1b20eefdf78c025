using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A quest definition read from one record of the quest table; the seven kinds add their
    // objectives from their kind table. The quest log owns the per-player state and calls the
    // virtual operations below. The base class, used as is by hand-built definitions, counts a copy
    // of each template counter in objectives (item kinds 3, 5 and 7 starting from the items held).
    public class Quest
    {
        public const byte kAlwaysRepeat = 127;
        public const int kQuestTable = 29;
        public const int kNameTable = 37;
        // A turn-in name that stands for no character.
        public const string kNoCharacter = "-";
        // "{i}" in an objective or progress text becomes "current/required".
        public const string kPlaceholderPrefix = "{";
        public const string kPlaceholderSuffix = "}";
        public const string kCountSeparator = "/";
        public const string kDeliveryTerminator = "\n";
        // Marker keys: quest id, separator, entry index.
        public const string kMarkerKeySeparator = "_";

        public int id;
        // Column 3: the chain grouping, used by prerequisites.
        public short chainId;
        // Column 2: the offer grouping.
        public short groupId;
        public short order;
        // 1: the chain advances by itself.
        public byte chained;
        public byte rewardTier;
        public byte repeatDays;
        // 1 to 7.
        public int kind;
        // Record index in the kind table 29 + kind.
        public short kindRecord;
        // Ids of table 37; 0: none.
        public short giver;
        public short reporter;
        public string reporterName = "";
        public string titleKey = "";
        public string descriptionKey = "";
        public string objectiveKey = "";
        public string progressKey = "";
        // The screens' columns: the level the offer list colours against the player's, the type
        // icon (0 or 1), and what the character says on offering, accepting and taking it back.
        public byte level;
        public byte typeValue;
        public string offerKey = "";
        public string acceptKey = "";
        public string doneKey = "";
        public string summaryKey = "";
        public int chainValue;
        public IQuestCondition prerequisite = new QuestPrerequisite();
        public QuestReward reward = new QuestReward();
        // The objectives of a hand-built definition, copied into every state's counter table.
        public readonly List<QuestState.Conter> objectives = new List<QuestState.Conter>();

        public Quest()
        {
        }

        public Quest(int id)
        {
            this.id = id;
        }

        public bool IsChained
        {
            get { return chained == 1; }
        }

        // 127 always, 0 never, otherwise once that many days (as a fraction) have passed.
        public bool IsRepeatAvailable(DateTime lastCompleted)
        {
            return IsRepeatAvailable(lastCompleted, DateTime.Now);
        }

        public bool IsRepeatAvailable(DateTime lastCompleted, DateTime now)
        {
            if (repeatDays == kAlwaysRepeat)
                return true;
            if (repeatDays == 0)
                return false;
            return (now - lastCompleted).TotalDays >= repeatDays;
        }

        public bool IsItemKind
        {
            get { return kind == 3 || kind == 5 || kind == 7; }
        }

        // The bag the item objectives count; tests hand in their own.
        public static IQuestBag BagOverride;

        protected static IQuestBag Bag
        {
            get { return BagOverride ?? new ItemBagQuestItems(GameApp.Instance.playerData.itemBag); }
        }

        // A second counter under a key already held is refused: the first stays.
        protected void AddCounter(Dictionary<int, QuestState.Conter> counters, QuestState.Conter counter)
        {
            if (counters.ContainsKey(counter.key))
            {
                QuestManager.Log(LogType.Error, "QuestManager: quest " + id + ": a second counter for " + counter.key + " refused");
                return;
            }
            counters.Add(counter.key, counter);
        }

        // The base columns of quest record r, then the kind's own.
        public virtual void Load(QuestTables tables, int r)
        {
            PackedRecordTable t = tables.Table(kQuestTable);
            id = t.AccessInt(r, 0, 0, false);
            titleKey = t.AccessString(r, 1, "", false);
            groupId = (short)t.AccessInt(r, 2, 0, false);
            chainId = (short)t.AccessInt(r, 3, 0, false);
            order = (short)t.AccessInt(r, 4, 0, false);
            rewardTier = (byte)t.AccessInt(r, 5, 0, false);
            descriptionKey = t.AccessString(r, 7, "", false);
            objectiveKey = t.AccessString(r, 8, "", false);
            repeatDays = (byte)t.AccessInt(r, 9, 0, false);
            chained = (byte)(t.AccessInt(r, 10, 0, false) == 1 ? 1 : 0);
            ((QuestPrerequisite)prerequisite).Load(t, r);
            reward.Load(tables, t, r);
            level = (byte)t.AccessInt(r, 6, 0, false);
            kindRecord = (short)t.AccessInt(r, 40, 0, false);
            typeValue = (byte)t.AccessInt(r, 41, 0, false);
            offerKey = t.AccessString(r, 43, "", false);
            acceptKey = t.AccessString(r, 44, "", false);
            doneKey = t.AccessString(r, 46, "", false);
            chainValue = (byte)t.AccessInt(r, 47, 0, false);
            reporterName = t.AccessString(r, 45, "", false);
            progressKey = t.AccessString(r, 50, "", false);
            summaryKey = t.AccessString(r, 51, "", false);
            PackedRecordTable names = tables.TableOrNull(kNameTable);
            giver = FindIdByName(t.AccessString(r, 42, "", false), names);
            reporter = FindIdByName(reporterName, names);
        }

        // The kind's record, refused when past its table.
        protected PackedRecordTable KindTable(QuestTables tables)
        {
            PackedRecordTable t = tables.Table(kQuestTable + kind);
            if (kindRecord < 0 || kindRecord >= t.rowCount)
                throw new QuestRecordException("kind record " + kindRecord + " past kind table " + (kQuestTable + kind));
            return t;
        }

        public static short FindIdByName(string name, PackedRecordTable table)
        {
            if (table == null || table.rowWords == null)
                return 0;
            for (int r = 0; r < table.rowCount; ++r)
            {
                if (string.Equals(table.AccessString(r, 1, "", false), name, StringComparison.Ordinal))
                    return (short)table.AccessInt(r, 0, 0, false);
            }
            return 0;
        }

        protected static PointList ParsePoints(int area, string text)
        {
            var list = new PointList();
            list.value = (short)(byte)area;
            try
            {
                list.Parse(text);
            }
            catch (FormatException)
            {
                throw new QuestRecordException("points \"" + text + "\" are not numbers");
            }
            catch (OverflowException)
            {
                throw new QuestRecordException("points \"" + text + "\" out of range");
            }
            return list;
        }

        protected static NpcConfig Character(QuestTables tables, string name)
        {
            NpcConfig npc;
            if (!tables.config.npcs.TryGetValue(name ?? "", out npc))
                throw new QuestRecordException("no character \"" + name + "\"");
            return npc;
        }

        protected static SpecialItemConfig Item(QuestTables tables, string name)
        {
            SpecialItemConfig item;
            if (!tables.config.specialItemsByName.TryGetValue(name ?? "", out item))
                throw new QuestRecordException("no item \"" + name + "\"");
            return item;
        }

        protected static string Text(string key)
        {
            return string.IsNullOrEmpty(key) ? "" : LocalizationManager.Instance.GetText(key);
        }

        // Every "{i}" of an active entry becomes "a/b".
        protected static string Fill(string text, int index, int a, int b)
        {
            string placeholder = kPlaceholderPrefix + index + kPlaceholderSuffix;
            return text.Contains(placeholder) ? text.Replace(placeholder, a + kCountSeparator + b) : text;
        }

        protected static int CurrentOf(Dictionary<int, QuestState.Conter> counters, int key)
        {
            QuestState.Conter counter;
            return counters != null && counters.TryGetValue(key, out counter) ? counter.current : 0;
        }

        protected static void ResetReached(PointList points)
        {
            foreach (PointEntry entry in points.entries)
                entry.Value = 0;
        }

        protected static string MarkerKey(int questId, int index)
        {
            return questId + kMarkerKeySeparator + index;
        }

        // Acceptance: the counters of the objectives.
        public virtual void Start(Dictionary<int, QuestState.Conter> counters)
        {
            Restart(counters);
            if (!IsItemKind)
                return;
            IQuestBag bag = Bag;
            foreach (QuestState.Conter counter in counters.Values)
                counter.current = Math.Max(0, Math.Min(bag.CountItems((short)counter.key), counter.required));
        }

        // The counters of a quest already held, rebuilt (a save read back).
        public virtual void Restart(Dictionary<int, QuestState.Conter> counters)
        {
            foreach (QuestState.Conter objective in objectives)
                counters[objective.key] = new QuestState.Conter(objective.name, objective.key, objective.kind, 0, objective.required);
        }

        // The quest is dropped.
        public virtual void Release(Dictionary<int, QuestState.Conter> counters)
        {
        }

        public virtual bool IsComplete(QuestState state)
        {
            foreach (QuestState.Conter counter in state.counters.Values)
            {
                if (counter.current < counter.required)
                    return false;
            }
            return true;
        }

        // The quest is handed in.
        public virtual void OnComplete(Dictionary<int, QuestState.Conter> counters)
        {
        }

        public virtual void SetPointState(short targetId, int index, int value)
        {
        }

        // Marker key to the places the map marks; none for a hand-built definition.
        public virtual Dictionary<string, PointList> GetMarkerPoints(QuestState state)
        {
            return new Dictionary<string, PointList>();
        }

        // The places of the character to report to; null for none.
        public virtual PointList GetTurnInPoints()
        {
            if (string.IsNullOrEmpty(reporterName) || reporterName == kNoCharacter)
                return null;
            NpcConfig npc;
            return GameConfig.Instance.npcs.TryGetValue(reporterName, out npc) ? npc.points : null;
        }

        public virtual string GetDoneObjectiveText()
        {
            return Text(objectiveKey);
        }

        // Counters may be null: every current value reads 0.
        public virtual string GetObjectiveText(Dictionary<int, QuestState.Conter> counters)
        {
            return Text(objectiveKey);
        }

        public virtual string GetProgressText(Dictionary<int, QuestState.Conter> counters)
        {
            return Text(progressKey);
        }

        public virtual string GetSummaryText()
        {
            return Text(summaryKey);
        }
    }

    // A quest record that cannot be built: the rebuild skips it, naming the reason.
    public class QuestRecordException : Exception
    {
        public QuestRecordException(string reason) : base(reason)
        {
        }
    }

    // What the quests read while they are built: the record tables and the configuration.
    public class QuestTables
    {
        public readonly RecordTableStore store;
        public readonly GameConfig config;
        public readonly System.Random random;

        public QuestTables(RecordTableStore store, GameConfig config, System.Random random)
        {
            this.store = store;
            this.config = config;
            this.random = random;
        }

        // A store shorter than the index raises the index error; an empty slot reads as null.
        public PackedRecordTable Table(int index)
        {
            PackedRecordTable[] tables = store.tables;
            if (tables == null || index >= tables.Length)
                throw new IndexOutOfRangeException("record table " + index + " past the store");
            PackedRecordTable t = tables[index];
            if (t == null || t.rowWords == null)
                throw new QuestRecordException("record table " + index + " not loaded");
            return t;
        }

        public PackedRecordTable TableOrNull(int index)
        {
            PackedRecordTable[] tables = store.tables;
            return tables == null || index >= tables.Length ? null : tables[index];
        }
    }
}
