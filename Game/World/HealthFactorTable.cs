using TarneEngine;

namespace TarneGame
{
    // The item code's health factors (table 23, one factor a row): the item bag's flag and index
    // pick the one that scales the hero's level-based maximum health. Loaded once at start-up.
    public static class HealthFactorTable
    {
        public const int kTable = 23;
        const string kLog = "health factors: ";

        public static float[] factors = new float[0];

        // A row whose factor is no number keeps the neutral 1.0.
        public static void Load()
        {
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            PackedRecordTable table = tables != null && kTable < tables.Length ? tables[kTable] : null;
            if (table == null)
            {
                Debug.LogError(kLog + "table " + kTable + " not loaded");
                factors = new float[0];
                return;
            }
            var read = new float[table.rowCount];
            for (int r = 0; r < read.Length; ++r)
            {
                try
                {
                    read[r] = new ConfigRow(table, r).FloatB(0);
                }
                catch (ConfigRowException e)
                {
                    Debug.LogError(kLog + "row " + r + ": " + e.Message + ", 1.0 kept");
                    read[r] = 1f;
                }
            }
            factors = read;
        }

        // 1.0 for an index outside the table: the stats are recomputed every frame and a bag read
        // from elsewhere must not stop them.
        public static float FactorAt(int index)
        {
            return index >= 0 && index < factors.Length ? factors[index] : 1f;
        }
    }
}
