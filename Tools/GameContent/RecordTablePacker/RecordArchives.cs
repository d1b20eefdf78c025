using System;
using System.Collections.Generic;
using System.IO;

namespace TarneGameContent
{
    // The header and the three archives from a tables folder: "NN-name.tsv" with "NN-name.schema"
    // for table NN (0..74), "blobs/NN-name.*" for blob NN, "layouts/NN-name.json" for layout NN.
    // Every table slot holds a table (an unlisted one gets one integer column and no rows, since the
    // readers take tables from their slots unchecked); a gap among blobs or layouts holds an empty
    // record. Sources are taken in index order, so the same sources give the same bytes.
    public sealed class RecordArchives
    {
        public const string Label = "Tarne game data";
        public static readonly string[] FileNames = { "header", "tables", "blobs", "layouts" };

        public byte[] Header;
        public byte[] Tables;
        public byte[] Blobs;
        public byte[] Layouts;

        const int GroupCount = 5;
        const string BlobFolder = "blobs";
        const string LayoutFolder = "layouts";

        public static RecordArchives Pack(string folder)
        {
            var archives = new RecordArchives();
            var names = new string[RecordLimits.Tables];
            int[] tablePositions = PackTables(folder, names, out archives.Tables);
            int[] blobPositions = PackBlobs(Path.Combine(folder, BlobFolder), out archives.Blobs);
            int materialSlots;
            int[] layoutPositions = PackLayouts(Path.Combine(folder, LayoutFolder), out archives.Layouts, out materialSlots);

            var header = new ArchiveWriter();
            // The top byte counts the index groups; the low 24 bits and the Int16 after them are not read.
            header.Int32(GroupCount << 24);
            header.Int16(0);
            // Group 0 is not used: empty.
            header.Int16(0);
            Group(header, tablePositions);
            Group(header, blobPositions);
            var materials = new int[materialSlots];
            for (int i = 0; i < materialSlots; ++i)
                materials[i] = i;
            Group(header, materials);
            Group(header, layoutPositions);
            header.Text(Label);
            header.Int16(names.Length);
            foreach (string name in names)
                header.Text(name);
            archives.Header = header.ToArray();
            return archives;
        }

        public void WriteTo(string folder)
        {
            Directory.CreateDirectory(folder);
            byte[][] contents = { Header, Tables, Blobs, Layouts };
            for (int i = 0; i < contents.Length; ++i)
                File.WriteAllBytes(Path.Combine(folder, FileNames[i]), contents[i]);
        }

        static void Group(ArchiveWriter header, int[] values)
        {
            header.Int16(values.Length);
            foreach (int value in values)
                header.Int32(value);
        }

        static int[] PackTables(string folder, string[] names, out byte[] bytes)
        {
            if (!Directory.Exists(folder))
                throw new ContentError(folder, 0, "no such folder");
            foreach (string child in Directory.GetDirectories(folder))
            {
                string name = Path.GetFileName(child);
                if (name != BlobFolder && name != LayoutFolder)
                    throw new ContentError(child, 0, "not a folder of sources (" + BlobFolder + ", " + LayoutFolder + ")");
            }
            SortedDictionary<int, NumberedSources.Source>[] found = NumberedSources.Find(folder, RecordLimits.Tables, ".tsv", ".schema");
            SortedDictionary<int, NumberedSources.Source> rows = found[0], schemas = found[1];
            foreach (NumberedSources.Source schema in schemas.Values)
            {
                if (!rows.ContainsKey(schema.Index))
                    throw new ContentError(schema.Path, 0, "no table \"" + Path.ChangeExtension(schema.Path, ".tsv") + "\" beside it");
            }
            var archive = new ArchiveWriter();
            var positions = new int[RecordLimits.Tables];
            for (int i = 0; i < RecordLimits.Tables; ++i)
            {
                positions[i] = archive.Position;
                NumberedSources.Source source, schema;
                PackedTable table;
                if (!rows.TryGetValue(i, out source))
                    table = PackedTable.Unlisted();
                else if (!schemas.TryGetValue(i, out schema) || Path.ChangeExtension(schema.Path, ".tsv") != source.Path)
                    throw new ContentError(source.Path, 0, "no schema \"" + Path.ChangeExtension(source.Path, ".schema") + "\" beside it");
                else
                    table = TableSource.Read(source.Path, source.Name, TableSchema.Read(schema.Path));
                table.WriteTo(archive);
                names[i] = table.Name;
            }
            bytes = archive.ToArray();
            return positions;
        }

        static int[] PackBlobs(string folder, out byte[] bytes)
        {
            SortedDictionary<int, NumberedSources.Source> sources = NumberedSources.Find(folder, short.MaxValue, null)[0];
            var archive = new ArchiveWriter();
            var positions = new int[Count(sources)];
            for (int i = 0; i < positions.Length; ++i)
            {
                positions[i] = archive.Position;
                NumberedSources.Source source;
                byte[] data = sources.TryGetValue(i, out source) ? ContentFile.ReadBytes(source.Path) : new byte[0];
                if (data.Length > RecordLimits.RecordBytes)
                    throw new ContentError(source.Path, 0, data.Length + " bytes, over " + RecordLimits.RecordBytes);
                archive.Int16(data.Length);
                archive.Bytes(data);
            }
            bytes = archive.ToArray();
            return positions;
        }

        static int[] PackLayouts(string folder, out byte[] bytes, out int materialSlots)
        {
            SortedDictionary<int, NumberedSources.Source> sources = NumberedSources.Find(folder, short.MaxValue, ".json")[0];
            var archive = new ArchiveWriter();
            var positions = new int[Count(sources)];
            // The store loads materials in every pass and needs at least one slot.
            materialSlots = 1;
            // The store counts a material's users in a byte, and every layout may be loaded at once.
            var users = new Dictionary<int, int>();
            for (int i = 0; i < positions.Length; ++i)
            {
                positions[i] = archive.Position;
                NumberedSources.Source source;
                if (!sources.TryGetValue(i, out source))
                {
                    LayoutSource.WriteEmpty(archive);
                    continue;
                }
                foreach (int slot in LayoutSource.Write(source.Path, archive))
                {
                    materialSlots = Math.Max(materialSlots, slot + 1);
                    int count;
                    users.TryGetValue(slot, out count);
                    if (count == RecordLimits.MaterialUsers)
                        throw new ContentError(source.Path, 0, "material slot " + slot + " used over " + RecordLimits.MaterialUsers + " times by the layouts");
                    users[slot] = count + 1;
                }
            }
            bytes = archive.ToArray();
            return positions;
        }

        static int Count(SortedDictionary<int, NumberedSources.Source> sources)
        {
            int count = 0;
            foreach (int index in sources.Keys)
                count = index + 1;
            return count;
        }
    }
}
