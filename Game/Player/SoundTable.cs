using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // One row of table 50: an appearance tier of one job and body type, its shown name and price.
    public class SoundTableEntry
    {
        readonly string displayName;
        readonly int price;
        readonly int job;
        readonly int bodyType;
        int state;

        public SoundTableEntry(string displayName, int price, int job, int bodyType)
        {
            this.displayName = displayName;
            this.price = price;
            this.job = job;
            this.bodyType = bodyType;
        }

        public string Name { get { return displayName; } }
        public int Price { get { return price; } }
        public int Job { get { return job; } }
        public int BodyType { get { return bodyType; } }
        public int State { get { return state; } set { state = value; } }
    }

    // Every tier of table 50 in row order.
    public class SoundTable
    {
        public const int kTable = 50;
        const string kLog = "tiers: ";
        static SoundTable s_Instance;

        public readonly List<SoundTableEntry> entries = new List<SoundTableEntry>();

        public static SoundTable Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new SoundTable();
                return s_Instance;
            }
        }

        // Cleared first: two start-up paths load it. The character record keeps two tier states,
        // so a third row of one job and body type is logged and left out.
        public void Load()
        {
            entries.Clear();
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            PackedRecordTable table = tables != null && kTable < tables.Length ? tables[kTable] : null;
            if (table == null)
            {
                Debug.LogError(kLog + "table " + kTable + " not loaded");
                return;
            }
            LocalizationManager texts = LocalizationManager.Instance;
            for (int r = 0; r < table.rowCount; ++r)
            {
                int job = table.AccessInt(r, 2, 0, false);
                int bodyType = table.AccessInt(r, 3, 0, false);
                if (CountOf(job, bodyType) >= GameLimits.markerCount)
                {
                    Debug.LogError(kLog + "row " + r + ": job " + job + " and body " + bodyType + " have " + GameLimits.markerCount
                        + " tiers already, left out");
                    continue;
                }
                entries.Add(new SoundTableEntry(texts.GetText(table.AccessString(r, 0, "", false)), table.AccessInt(r, 1, 0, false), job, bodyType));
            }
        }

        int CountOf(int job, int bodyType)
        {
            int n = 0;
            foreach (SoundTableEntry entry in entries)
            {
                if (entry.Job == job && entry.BodyType == bodyType)
                    ++n;
            }
            return n;
        }

        public CharacterTierList CreateEntry(PlayerData playerData)
        {
            return new CharacterTierList(playerData, entries);
        }
    }

    // One character's tiers: the table's entries of its job and body type, their states kept in the
    // record's markers (0 not owned, 1 owned, 2 owned and selected).
    public class CharacterTierList
    {
        public const byte kOwned = 1;
        public const byte kSelected = 2;

        readonly PlayerData playerData;
        readonly List<SoundTableEntry> entries = new List<SoundTableEntry>();

        public CharacterTierList(PlayerData playerData, List<SoundTableEntry> all)
        {
            this.playerData = playerData;
            CharacterRecord record = playerData.record;
            foreach (SoundTableEntry entry in all)
            {
                if (entry.Job == record.job && entry.BodyType == record.bodyType)
                    entries.Add(entry);
            }
            RefreshStates();
        }

        public List<SoundTableEntry> Entries { get { return entries; } }

        public void RefreshStates()
        {
            byte[] markers = playerData.record.markers;
            for (int i = 0; i < entries.Count && i < markers.Length; ++i)
                entries[i].State = markers[i];
        }

        public void SetState(int index, byte state)
        {
            playerData.record.markers[index] = state;
            RefreshStates();
        }

        // An owned entry is not paid for again.
        public bool Buy(int index)
        {
            if (entries[index].State >= kOwned)
                return true;
            if (!GameApp.Instance.profile.TrySpend(entries[index].Price))
                return false;
            SetState(index, kOwned);
            return true;
        }

        public void Select(int index)
        {
            for (int i = 0; i < entries.Count; ++i)
            {
                if (entries[i].State == kSelected)
                    SetState(i, kOwned);
            }
            SetState(index, kSelected);
            playerData.record.tier = (byte)index;
        }
    }
}
