using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The cells of a layout: each places one group at a point. A code's bits 4-15 are the group
    // number, bits 0-3 a value. The outer arrays hold one set; the `set` arguments are ignored.
    public class LayoutCellSet
    {
        // A code and a point.
        const int kEntryBytes = 6;

        public short[][] codes;
        public Vector2[][] points;

        public void ReadFrom(BinaryReader reader)
        {
            int count = reader.ReadInt16();
            RecordTableStore.CheckCount(reader, count, kEntryBytes, "the cell set");
            var cellCodes = new short[count];
            var cellPoints = new Vector2[count];
            for (int i = 0; i < count; ++i)
            {
                cellCodes[i] = reader.ReadInt16();
                float x = reader.ReadInt16(), y = reader.ReadInt16();
                cellPoints[i] = new Vector2(x, y);
            }
            codes = new[] { cellCodes };
            points = new[] { cellPoints };
        }

        public void Clear()
        {
            codes = null;
        }

        public int Count(int set)
        {
            return codes[0].Length;
        }

        public int GroupOf(int set, int cell)
        {
            return codes[0][cell] >> 4 & 4095;
        }

        public int LowOf(int set, int cell)
        {
            return codes[0][cell] & 15;
        }

        public Vector2 PointOf(int set, int cell)
        {
            return points[0][cell];
        }
    }
}
