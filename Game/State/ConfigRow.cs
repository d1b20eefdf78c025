using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // One row of a packed record table as the configuration loaders read it. Narrow fields keep the
    // low bits of a cell; numbers in texts are read in the invariant culture, as the content is
    // written. A malformed cell throws ConfigRowException.
    public struct ConfigRow
    {
        readonly PackedRecordTable mTable;
        public readonly int row;

        public ConfigRow(PackedRecordTable table, int row)
        {
            mTable = table;
            this.row = row;
        }

        public int Int(int cell)
        {
            return mTable.AccessInt(row, cell, 0, false);
        }

        public byte Byte(int cell)
        {
            return (byte)Int(cell);
        }

        public short Short(int cell)
        {
            return (short)Int(cell);
        }

        // Null when the cell was never set.
        public string Text(int cell)
        {
            return mTable.AccessString(row, cell, "", false);
        }

        public string Localized(int cell)
        {
            string key = Text(cell);
            return key == null ? null : LocalizationManager.Instance.GetText(key);
        }

        // Form A: a text that does not parse is 0.
        public float FloatA(int cell)
        {
            float value;
            return float.TryParse(Text(cell), NumberStyles.Any, CultureInfo.InvariantCulture, out value) ? value : 0f;
        }

        // Form B: a missing text is 0; any other must parse.
        public float FloatB(int cell)
        {
            string text = Text(cell);
            if (string.IsNullOrEmpty(text))
                return 0f;
            float value;
            if (!float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value))
                throw new ConfigRowException("cell " + cell + ": \"" + text + "\" is not a number");
            return value;
        }

        public Vector3 Vector2(int cell)
        {
            return Parse(cell, 2);
        }

        public Vector3 Vector3(int cell)
        {
            return Parse(cell, 3);
        }

        Vector3 Parse(int cell, int count)
        {
            try
            {
                return count == 2 ? GameConfig.ParseVector2(Text(cell)) : GameConfig.ParseVector3(Text(cell));
            }
            catch (ConfigRowException e)
            {
                throw new ConfigRowException("cell " + cell + ": " + e.Message);
            }
        }
    }
}
