using System.IO;
using TarneEngine;

namespace TarneGame
{
    // One of a layout record's four entry tables. Read raises on a count the archive cannot hold,
    // and the record is then refused whole.
    public interface LayoutLayer
    {
        void Read(BinaryReader reader);
        void Clear();
    }

    // Rectangles; a code's bits 4-15 are a 12-bit value over a 4-bit one. A negative count is an
    // error, not an empty layer.
    public class LayoutRectLayer : LayoutLayer
    {
        const int kEntryBytes = 10;

        public short[] codes;
        public Rect[] rects;

        public void Read(BinaryReader reader)
        {
            int count = reader.ReadInt16();
            RecordTableStore.CheckCount(reader, count, kEntryBytes, "the rectangle layer");
            codes = new short[count];
            rects = new Rect[count];
            for (int i = 0; i < count; ++i)
            {
                codes[i] = reader.ReadInt16();
                float x = reader.ReadInt16(), y = reader.ReadInt16();
                float width = reader.ReadInt16(), height = reader.ReadInt16();
                rects[i] = new Rect(x, y, width, height);
            }
        }

        // Only the codes: a released record answers no query.
        public void Clear()
        {
            codes = null;
        }

        // Sign kept, no mask.
        public int CodeHigh(int i)
        {
            return codes[i] >> 4;
        }

        public int CodeLow(int i)
        {
            return codes[i] & 15;
        }

        public Rect GetRect(int i)
        {
            return rects[i];
        }

        public Vector2 GetSize(int i)
        {
            return new Vector2(rects[i].width, rects[i].height);
        }
    }

    // Points with values attached; `marked` holds only for a stored mark of exactly 1.
    public class LayoutPointLayer : LayoutLayer
    {
        const int kEntryBytes = 16;

        public short[] xs;
        public short[] ys;
        public bool[] marked;
        public int[] firstValues;
        public byte[] byteValues;
        public int[] secondValues;
        public short[] shortValues;

        public void Read(BinaryReader reader)
        {
            int count = reader.ReadInt16();
            if (count <= 0)
                return;
            RecordTableStore.CheckCount(reader, count, kEntryBytes, "the point layer");
            xs = new short[count];
            ys = new short[count];
            marked = new bool[count];
            firstValues = new int[count];
            byteValues = new byte[count];
            secondValues = new int[count];
            shortValues = new short[count];
            for (int i = 0; i < count; ++i)
            {
                xs[i] = reader.ReadInt16();
                ys[i] = reader.ReadInt16();
                marked[i] = reader.ReadByte() == 1;
                firstValues[i] = reader.ReadInt32();
                byteValues[i] = reader.ReadByte();
                secondValues[i] = reader.ReadInt32();
                shortValues[i] = reader.ReadInt16();
            }
        }

        public void Clear()
        {
            xs = null;
            ys = null;
            marked = null;
            firstValues = null;
            byteValues = null;
            secondValues = null;
            shortValues = null;
        }

        public Vector2 GetPosition(int i)
        {
            return new Vector2(xs[i], ys[i]);
        }
    }

    // Named values.
    public class LayoutNameLayer : LayoutLayer
    {
        // A text's count and the value.
        const int kEntryBytes = 6;

        public string[] names;
        public int[] values;

        public void Read(BinaryReader reader)
        {
            int count = reader.ReadInt16();
            if (count <= 0)
                return;
            RecordTableStore.CheckCount(reader, count, kEntryBytes, "the name layer");
            names = new string[count];
            values = new int[count];
            for (int i = 0; i < count; ++i)
            {
                names[i] = RecordTableStore.ReadString(reader);
                values[i] = reader.ReadInt32();
            }
        }

        public void Clear()
        {
            names = null;
            values = null;
        }
    }

    // Plain value records.
    public class LayoutValueLayer : LayoutLayer
    {
        const int kEntryBytes = 13;

        public int[] intValues;
        public byte[] byteValues;
        public short[] shortValues1;
        public short[] shortValues2;
        public short[] shortValues3;
        public short[] shortValues4;

        public void Read(BinaryReader reader)
        {
            int count = reader.ReadInt16();
            if (count <= 0)
                return;
            RecordTableStore.CheckCount(reader, count, kEntryBytes, "the value layer");
            intValues = new int[count];
            byteValues = new byte[count];
            shortValues1 = new short[count];
            shortValues2 = new short[count];
            shortValues3 = new short[count];
            shortValues4 = new short[count];
            for (int i = 0; i < count; ++i)
            {
                intValues[i] = reader.ReadInt32();
                byteValues[i] = reader.ReadByte();
                shortValues1[i] = reader.ReadInt16();
                shortValues2[i] = reader.ReadInt16();
                shortValues3[i] = reader.ReadInt16();
                shortValues4[i] = reader.ReadInt16();
            }
        }

        public void Clear()
        {
            intValues = null;
            byteValues = null;
            shortValues1 = null;
            shortValues2 = null;
            shortValues3 = null;
            shortValues4 = null;
        }
    }
}
