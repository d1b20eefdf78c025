using System;
using System.IO;

namespace TarneGame.Fixtures
{
    // FixtureArchives RECORDS ROOT: derives from the packed fixture archives in RECORDS the ones the
    // packer never writes, each in a folder of ROOT that a store test takes as its prefix:
    //   RECORDS/tables     table 3's first descriptor points at word 200 of its one-word rows
    //   fourgroups/header  the header claiming 4 index groups
    //   missing/header     the header alone, without its archives
    //   short/header       the header over a table archive cut to half its length
    public static class FixtureArchives
    {
        const int kCorruptTable = 3;
        const byte kPastTheRow = 200;

        public static int Main(string[] args)
        {
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: FixtureArchives RECORDS ROOT");
                return 2;
            }
            string records = args[0], root = args[1];
            byte[] header = File.ReadAllBytes(Path.Combine(records, "header"));
            string tablesFile = Path.Combine(records, "tables");
            byte[] tables = File.ReadAllBytes(tablesFile);
            tables[DescriptorOffset(tables, TablePosition(header, kCorruptTable)) + 1] = kPastTheRow;
            File.WriteAllBytes(tablesFile, tables);

            var fourGroups = (byte[])header.Clone();
            fourGroups[3] = 4; // the header word's top byte, little-endian
            Write(root, "fourgroups", "header", fourGroups);
            Write(root, "missing", "header", header);
            Write(root, "short", "header", header);
            var cut = new byte[tables.Length / 2];
            Array.Copy(tables, cut, cut.Length);
            Write(root, "short", "tables", cut);
            return 0;
        }

        static void Write(string root, string folder, string name, byte[] bytes)
        {
            string path = Path.Combine(root, folder);
            Directory.CreateDirectory(path);
            File.WriteAllBytes(Path.Combine(path, name), bytes);
        }

        // The header: Int32, Int16, then groups of an Int16 count and Int32 positions; group 1
        // holds the tables'.
        static int TablePosition(byte[] header, int table)
        {
            var reader = new BinaryReader(new MemoryStream(header));
            reader.ReadInt32();
            reader.ReadInt16();
            reader.ReadBytes(4 * reader.ReadInt16());
            int count = reader.ReadInt16();
            if (table >= count)
                throw new InvalidDataException("no table " + table);
            reader.ReadBytes(4 * table);
            return reader.ReadInt32();
        }

        // A table: Int16 column count, Int16 row count, the column names, then the descriptors.
        static int DescriptorOffset(byte[] tables, int position)
        {
            var reader = new BinaryReader(new MemoryStream(tables));
            reader.BaseStream.Position = position;
            int columns = reader.ReadInt16();
            reader.ReadInt16();
            for (int c = 0; c < columns; ++c)
                reader.ReadBytes(reader.ReadInt16());
            return (int)reader.BaseStream.Position;
        }
    }
}
