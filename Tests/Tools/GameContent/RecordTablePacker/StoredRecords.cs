using System;
using System.IO;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneGameContent.Tests
{
    // A reader of the stored records written from their formats alone, independent of the packer:
    // counted arrays and texts, the header, packed tables, blobs and layout records.
    public static class StoredRecords
    {
        // A counted array: with a count of 0 or less the Int16 count comes from the stream; a count
        // still 0 or less gives null.
        public static object ReadArray(BinaryReader reader, int count, int kind)
        {
            if (count <= 0)
                count = reader.ReadInt16();
            if (count <= 0)
                return null;
            switch (kind)
            {
                case 0:
                    var texts = new string[count];
                    for (int i = 0; i < count; ++i)
                        texts[i] = ReadString(reader);
                    return texts;
                case 1:
                    var ints = new int[count];
                    for (int i = 0; i < count; ++i)
                        ints[i] = reader.ReadInt32();
                    return ints;
                case 2:
                    var shorts = new short[count];
                    for (int i = 0; i < count; ++i)
                        shorts[i] = reader.ReadInt16();
                    return shorts;
                case 3:
                    return reader.ReadBytes(count);
                case 5:
                    var groups = new int[count][];
                    for (int i = 0; i < count; ++i)
                        groups[i] = (int[])ReadArray(reader, 0, 1);
                    return groups;
                default:
                    throw new NotSupportedException("kind " + kind);
            }
        }

        public static string ReadString(BinaryReader reader)
        {
            int bytes = reader.ReadInt16();
            byte[] units = reader.ReadBytes(bytes);
            if (units.Length != bytes)
                throw new EndOfStreamException();
            return Encoding.Unicode.GetString(units);
        }

        public sealed class Header
        {
            public int GroupCount;
            public int[][] Groups;
            public string Label;
            public string[] Names;
        }

        public static Header ReadHeader(byte[] bytes)
        {
            var reader = new BinaryReader(new MemoryStream(bytes));
            var header = new Header();
            header.GroupCount = reader.ReadInt32() >> 24;
            reader.ReadInt16();
            header.Groups = (int[][])ReadArray(reader, header.GroupCount, 5);
            header.Label = ReadString(reader);
            header.Names = (string[])ReadArray(reader, 0, 0);
            Assert.Equal(bytes.Length, (int)reader.BaseStream.Position, "the header's length");
            return header;
        }

        // A reader at record i of an archive, and the record's length by the next position (the
        // archive's end for the last).
        public static BinaryReader At(byte[] archive, int[] positions, int i, out int length)
        {
            int end = i + 1 < positions.Length ? positions[i + 1] : archive.Length;
            length = end - positions[i];
            return new BinaryReader(new MemoryStream(archive, positions[i], length));
        }

        public sealed class Table
        {
            public string[] ColumnNames;
            public int[] Descriptors;
            public string[][] RowTexts;
            public int[][] RowWords;
            public int RowCount;

            public int AccessInt(int row, int column)
            {
                if (row >= RowWords.Length || column >= Descriptors.Length)
                    return 0;
                int d = Descriptors[column];
                if ((d & 255) == 0)
                    return 0;
                int word = (d >> 8) & 255, shift = (d >> 16) & 255, width = (d >> 24) & 255;
                int x = RowWords[row][word] >> (shift % 32);
                if (width < 32)
                    x &= (1 << width) - 1;
                return x;
            }

            public string AccessString(int row, int column)
            {
                if (row >= RowWords.Length || column >= Descriptors.Length)
                    return "";
                int d = Descriptors[column];
                if ((d & 255) > 0)
                    return "";
                return RowTexts[row][(d >> 8) & 255];
            }
        }

        public static Table ReadTable(BinaryReader reader)
        {
            var table = new Table();
            int columns = reader.ReadInt16();
            table.RowCount = reader.ReadInt16();
            table.ColumnNames = (string[])ReadArray(reader, columns, 0);
            table.Descriptors = (int[])ReadArray(reader, columns, 1);
            int texts = reader.ReadInt16(), words = reader.ReadInt16();
            table.RowTexts = new string[table.RowCount][];
            table.RowWords = new int[table.RowCount][];
            for (int r = 0; r < table.RowCount; ++r)
            {
                if (texts > 0)
                    table.RowTexts[r] = (string[])ReadArray(reader, texts, 0);
                if (words > 0)
                    table.RowWords[r] = (int[])ReadArray(reader, words, 1);
            }
            return table;
        }

        public static byte[] ReadBlob(BinaryReader reader)
        {
            return (byte[])ReadArray(reader, 0, 3);
        }

        public sealed class Layout
        {
            public short[] Materials;
            // code, x, y, width, height
            public short[][] Rects;
            public int[][] Points;
            public string[] Names;
            public int[] NameValues;
            public int[][] Values;
            // per group: code, x, y of each item, then the group point
            public short[][][] GroupItems;
            public short[][] GroupPoints;
            // code, x, y
            public short[][] Cells;
        }

        public static Layout ReadLayout(BinaryReader reader)
        {
            var layout = new Layout();
            layout.Materials = (short[])ReadArray(reader, 0, 2);
            int n = reader.ReadInt16();
            layout.Rects = new short[n][];
            for (int i = 0; i < n; ++i)
                layout.Rects[i] = Shorts(reader, 5);
            n = reader.ReadInt16();
            layout.Points = new int[Math.Max(n, 0)][];
            for (int i = 0; i < n; ++i)
            {
                layout.Points[i] = new int[] { reader.ReadInt16(), reader.ReadInt16(), reader.ReadByte(), reader.ReadInt32(),
                    reader.ReadByte(), reader.ReadInt32(), reader.ReadInt16() };
            }
            n = reader.ReadInt16();
            layout.Names = new string[Math.Max(n, 0)];
            layout.NameValues = new int[Math.Max(n, 0)];
            for (int i = 0; i < n; ++i)
            {
                layout.Names[i] = ReadString(reader);
                layout.NameValues[i] = reader.ReadInt32();
            }
            n = reader.ReadInt16();
            layout.Values = new int[Math.Max(n, 0)][];
            for (int i = 0; i < n; ++i)
            {
                layout.Values[i] = new int[] { reader.ReadInt32(), reader.ReadByte(), reader.ReadInt16(), reader.ReadInt16(),
                    reader.ReadInt16(), reader.ReadInt16() };
            }
            int g = reader.ReadInt16();
            layout.GroupItems = new short[g][][];
            layout.GroupPoints = new short[g][];
            for (int i = 0; i < g; ++i)
            {
                n = reader.ReadInt16();
                layout.GroupItems[i] = new short[n][];
                for (int m = 0; m < n; ++m)
                    layout.GroupItems[i][m] = Shorts(reader, 3);
                layout.GroupPoints[i] = Shorts(reader, 2);
            }
            n = reader.ReadInt16();
            layout.Cells = new short[n][];
            for (int i = 0; i < n; ++i)
                layout.Cells[i] = Shorts(reader, 3);
            return layout;
        }

        static short[] Shorts(BinaryReader reader, int count)
        {
            var values = new short[count];
            for (int i = 0; i < count; ++i)
                values[i] = reader.ReadInt16();
            return values;
        }
    }
}
