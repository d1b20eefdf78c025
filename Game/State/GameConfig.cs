using System;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // The configuration records of the design tables, converted once at start-up from the store's
    // packed record tables and read for the rest of the run. Walking a table visits its records in
    // insertion order (nothing is removed), which first-match searches rely on. A row that cannot
    // be read (a malformed cell, a key met before, an unknown enemy) is refused with an error naming
    // the table and row, and the rows after it still load.
    public partial class GameConfig
    {
        public const string PositionSeparator = ",";
        const string kLog = "config table ";

        public const int DropTable = 0;
        public const int NamedDropTable = 1;
        public const int ItemTable = 2;
        public const int SpecialItemTable = 8;
        public const int NpcTable = 37;
        public const int EnemyTable = 38;
        public const int SkillTable = 40;
        public const int BuffTable = 41;
        public const int EquipPrefixTable = 43;
        public const int AreaTable = 44;
        public const int LevelTable = 45;
        public const int SpawnGroupTable = 51;
        public const int PortalTable = 52;
        public const int TravelPointTable = 28;
        public const int ChipPrefixTable = 73;
        public const int HintTable = 74;
        public const int QuestEventTable = 60;

        static GameConfig s_Instance;

        // Null: the store's singleton at each load. Tests hand in a store of fixture tables.
        readonly RecordTableStore mStore;

        public Dictionary<short, DropConfig> drops = new Dictionary<short, DropConfig>();
        public Dictionary<string, NamedDropConfig> namedDrops = new Dictionary<string, NamedDropConfig>();
        public Dictionary<string, StatItemConfig> statItems = new Dictionary<string, StatItemConfig>();
        public Dictionary<string, ValueItemConfig> valueItems = new Dictionary<string, ValueItemConfig>();
        public Dictionary<short, EquipPrefixConfig> equipPrefixes = new Dictionary<short, EquipPrefixConfig>();
        public Dictionary<short, ChipPrefixConfig> chipPrefixes = new Dictionary<short, ChipPrefixConfig>();
        public Dictionary<short, SpecialItemConfig> specialItemsById = new Dictionary<short, SpecialItemConfig>();
        public Dictionary<string, SpecialItemConfig> specialItemsByName = new Dictionary<string, SpecialItemConfig>();
        // id x 10 + level.
        public Dictionary<int, SkillConfig> skills = new Dictionary<int, SkillConfig>();
        public Dictionary<short, BuffConfig> buffs = new Dictionary<short, BuffConfig>();
        public Dictionary<string, NpcConfig> npcs = new Dictionary<string, NpcConfig>();
        // By scene name.
        public Dictionary<string, LevelConfig> levels = new Dictionary<string, LevelConfig>();
        public Dictionary<int, AreaConfig> areas = new Dictionary<int, AreaConfig>();
        public Dictionary<byte, List<InstancePortalConfig>> portals = new Dictionary<byte, List<InstancePortalConfig>>();
        // By level id, in table order; a level without points has no entry.
        public Dictionary<byte, List<TravelPointConfig>> travelPoints = new Dictionary<byte, List<TravelPointConfig>>();
        public Dictionary<string, EnemyConfig> enemiesByName = new Dictionary<string, EnemyConfig>();
        public Dictionary<int, EnemyConfig> enemiesById = new Dictionary<int, EnemyConfig>();
        public Dictionary<string, SpawnGroupConfig> spawnGroups = new Dictionary<string, SpawnGroupConfig>();
        public Dictionary<byte, List<string>> hintTexts = new Dictionary<byte, List<string>>();
        // The server's quest events (message 142) by their id: the value the quest log reports.
        public Dictionary<int, short> questEvents = new Dictionary<int, short>();

        public GameConfig()
        {
        }

        public GameConfig(RecordTableStore store)
        {
            mStore = store;
        }

        public static GameConfig Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new GameConfig();
                return s_Instance;
            }
        }

        // At most count parts; the last keeps any further separators, empty parts stay.
        public static string[] SplitFields(string text, int count)
        {
            return text.Split(new[] { PositionSeparator }, count, StringSplitOptions.None);
        }

        // (x, y, 0) from "x,y"; a missing, empty or malformed part is refused.
        public static Vector3 ParseVector2(string text)
        {
            string[] parts = Parts(text, 2);
            return new Vector3(WholeNumber(parts[0]), WholeNumber(parts[1]), 0f);
        }

        public static Vector3 ParseVector3(string text)
        {
            string[] parts = Parts(text, 3);
            return new Vector3(WholeNumber(parts[0]), WholeNumber(parts[1]), WholeNumber(parts[2]));
        }

        static string[] Parts(string text, int count)
        {
            if (text == null)
                throw new ConfigRowException("no position");
            string[] parts = SplitFields(text, count);
            if (parts.Length < count)
                throw new ConfigRowException("position \"" + text + "\" has " + parts.Length + " of " + count + " parts");
            return parts;
        }

        static float WholeNumber(string part)
        {
            int value;
            if (!int.TryParse(part, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                throw new ConfigRowException("\"" + part + "\" is not a whole number");
            return value;
        }

        // The table, or null with an error when the store has no such table loaded.
        PackedRecordTable Table(int index)
        {
            RecordTableStore store = mStore ?? RecordTableStore.Instance;
            PackedRecordTable[] tables = store.tables;
            if (tables == null || index >= tables.Length || tables[index] == null)
            {
                Debug.LogError(kLog + index + ": not loaded");
                return null;
            }
            return tables[index];
        }

        static void Refuse(int table, int row, string reason)
        {
            Debug.LogError(kLog + table + " row " + row + ": " + reason);
        }

        // Every row through read, each refusal logged; read inserts its record.
        void ForEachRow(int index, Action<ConfigRow> read)
        {
            PackedRecordTable table = Table(index);
            if (table == null)
                return;
            for (int row = 0; row < table.rowCount; ++row)
            {
                try
                {
                    read(new ConfigRow(table, row));
                }
                catch (ConfigRowException e)
                {
                    Refuse(index, row, e.Message);
                }
            }
        }

        static void Unique<TKey, TValue>(Dictionary<TKey, TValue> table, TKey key, string what)
        {
            if (table.ContainsKey(key))
                throw new ConfigRowException(what + " " + key + " given twice, the first kept");
        }

        static void Insert<TKey, TValue>(Dictionary<TKey, TValue> table, TKey key, TValue record, string what)
        {
            Unique(table, key, what);
            table.Add(key, record);
        }
    }
}
