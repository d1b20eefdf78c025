using TarneEngine;

namespace TarneGame
{
    // The boot level's first step; the game's start-up replaces it. Opens the data archives and
    // loads every table in one pass, as the start-up's data sequence will.
    public class BootSequence : MonoBehaviour
    {
        void Start()
        {
            FlowLog.Write("boot");
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            store.MarkSlotRangeUsed(0, store.tables.Length - 1);
            store.ResetHeader(true, 100);
            store.Step();
            int loaded = 0;
            foreach (PackedRecordTable table in store.tables)
            {
                if (table != null)
                    ++loaded;
            }
            FlowLog.Write("record tables: " + loaded + " tables");
        }
    }
}
