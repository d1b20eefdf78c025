using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The three catalogues of entries the player unlocks and selects, read from record tables 46, 47
    // and 48 in row order.
    public class UnlockCatalog
    {
        public const int FirstTable = 46;
        static UnlockCatalog s_Instance;

        public List<CatalogEntry> list0 = new List<CatalogEntry>();
        public List<CatalogEntry> list1 = new List<CatalogEntry>();
        public List<CatalogEntry> list2 = new List<CatalogEntry>();

        public static UnlockCatalog Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new UnlockCatalog();
                return s_Instance;
            }
        }

        public void LoadAll()
        {
            LoadList(FirstTable, 0, list0);
            LoadList(FirstTable + 1, 1, list1);
            LoadList(FirstTable + 2, 2, list2);
        }

        // The list is cleared first, so that loading again does not list every entry twice. A table
        // the store has not loaded leaves it empty, with an error.
        public void LoadList(byte table, int kind, List<CatalogEntry> list)
        {
            list.Clear();
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            PackedRecordTable source = tables != null && table < tables.Length ? tables[table] : null;
            if (source == null)
            {
                Debug.LogError("unlock catalogue: table " + table + " not loaded");
                return;
            }
            for (int r = 0; r < source.rowCount; ++r)
                list.Add(new CatalogEntry(kind, source.AccessString(r, 0, "", false), source.AccessInt(r, 1, 0, false)));
        }

        // The list of catalogue kind 0-2; null for another.
        public List<CatalogEntry> Lists(int kind)
        {
            return kind == 0 ? list0 : kind == 1 ? list1 : kind == 2 ? list2 : null;
        }

        public UnlockTracker CreateTracker(PlayerData playerData)
        {
            return new UnlockTracker(playerData, list0, list1, list2);
        }
    }
}
