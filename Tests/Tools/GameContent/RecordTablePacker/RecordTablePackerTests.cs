using System;
using System.IO;
using System.Linq;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneGameContent.Tests
{
    public static class RecordTablePackerTests
    {
        static string mono, packer, gameTables;

        public static int Main(string[] args)
        {
            mono = args[0];
            packer = args[1];
            gameTables = args[2];
            var runner = new StaticTestRunner();
            runner.Run(typeof(RecordTablePackerTests));
            ToolFixtures.RemoveFolders();
            return runner.Finish();
        }

        static void Write(string folder, string file, string text)
        {
            string path = Path.Combine(folder, file);
            Directory.CreateDirectory(Path.GetDirectoryName(path));
            File.WriteAllText(path, text, new UTF8Encoding(false));
        }

        const string Widths = "flag int 1\nsmall int 7\nmiddle int 12\nfull int 32\nlabel text\nafter int 12 min=5 max=4000\n";
        // Non-ASCII texts, one outside the basic plane (two UTF-16 units).
        const string Greek = "\u03a9\u03bc\u03ad\u03b3\u03b1";
        const string Wide = "\u6f22\u5b57 \U0001F600";

        static string Fixture()
        {
            string folder = ToolFixtures.NewFolder("fixture");
            Write(folder, "03-widths.schema", Widths);
            Write(folder, "03-widths.tsv", "flag\tsmall\tmiddle\tfull\tlabel\tafter\n"
                + "0\t0\t0\t-1\t" + Greek + "\t5\n"
                + "1\t127\t4095\t4294967295\t" + Wide + "\t4000\n"
                + "1\t5\t2748\t-2147483648\t\t100\r\n");
            Write(folder, "74-hints.schema", "category int 8\ntext text\n");
            Write(folder, "74-hints.tsv", "category\ttext\n");
            Directory.CreateDirectory(Path.Combine(folder, "blobs"));
            File.WriteAllBytes(Path.Combine(folder, "blobs", "01-ramp.bin"), Enumerable.Range(0, 256).Select(i => (byte)i).ToArray());
            Write(folder, "layouts/00-hud.json", @"{
                ""materials"": [2, 0],
                ""rects"": [{""code"": 32769, ""x"": -10, ""y"": 20, ""width"": 100, ""height"": 50}],
                ""points"": [{""x"": 3, ""y"": 4, ""mark"": 2, ""first"": -7, ""byte"": 255, ""second"": 2147483647, ""short"": -32768}],
                ""names"": [{""name"": """ + Greek + @""", ""value"": 9}],
                ""values"": [{""int"": 1, ""byte"": 2, ""short1"": 3, ""short2"": 4, ""short3"": 5, ""short4"": 6}],
                ""groups"": [{""items"": [{""code"": 4096, ""x"": 1, ""y"": 2}], ""x"": 7, ""y"": 8}],
                ""cells"": [{""code"": 16, ""x"": 0, ""y"": 0}]
            }");
            Write(folder, "layouts/02-empty.json", "{}");
            return folder;
        }

        static StoredRecords.Table TableAt(RecordArchives archives, StoredRecords.Header header, int slot)
        {
            int length;
            BinaryReader reader = StoredRecords.At(archives.Tables, header.Groups[1], slot, out length);
            StoredRecords.Table table = StoredRecords.ReadTable(reader);
            Assert.Equal(length, (int)reader.BaseStream.Position, "table " + slot + " fills its record exactly");
            return table;
        }

        public static void ReadsBackTheHeaderTheTablesTheBlobsAndTheLayouts()
        {
            RecordArchives archives = RecordArchives.Pack(Fixture());
            StoredRecords.Header header = StoredRecords.ReadHeader(archives.Header);
            Assert.Equal(5, header.GroupCount, "index groups");
            Assert.True(header.Groups[0] == null, "group 0 is empty");
            Assert.Equal(75, header.Groups[1].Length, "table positions");
            Assert.Equal(2, header.Groups[2].Length, "blob positions: blob 1 and the gap before it");
            Assert.Equal("0,1,2", string.Join(",", header.Groups[3]), "material slots up to the highest a layout uses");
            Assert.Equal(3, header.Groups[4].Length, "layout positions");
            Assert.Equal(RecordArchives.Label, header.Label, "label");
            Assert.Equal(75, header.Names.Length, "names");
            Assert.Equal("widths", header.Names[3], "a table's name");
            Assert.Equal("", header.Names[4], "an unlisted slot's name");

            for (int slot = 0; slot < 75; ++slot)
            {
                StoredRecords.Table table = TableAt(archives, header, slot);
                if (slot == 3 || slot == 74)
                    continue;
                Assert.Equal(1, table.Descriptors.Length, "slot " + slot + ": one column");
                Assert.Equal(1, table.Descriptors[0] & 255, "slot " + slot + ": an integer column");
                Assert.Equal(0, table.RowCount, "slot " + slot + ": no rows");
            }
            Assert.Equal(0, TableAt(archives, header, 74).RowCount, "a table with no rows");

            StoredRecords.Table widths = TableAt(archives, header, 3);
            Assert.Equal("flag,small,middle,full,label,after", string.Join(",", widths.ColumnNames), "column names");
            // type | index << 8 | shift << 16 | width << 24; "full" does not fit the 12 bits left of
            // word 0 and "after" none of word 1.
            int[] descriptors = { 1 | 1 << 24, 1 | 1 << 16 | 7 << 24, 1 | 8 << 16 | 12 << 24, 1 | 1 << 8 | 32 << 24, 0, 1 | 2 << 8 | 12 << 24 };
            Assert.Equal(string.Join(",", descriptors), string.Join(",", widths.Descriptors), "descriptors");
            Assert.Equal(3, widths.RowCount, "rows");
            Assert.Equal(3, widths.RowWords[0].Length, "words a row");
            int[][] expected = { new[] { 0, 0, 0, -1, 0, 5 }, new[] { 1, 127, 4095, -1, 0, 4000 }, new[] { 1, 5, 2748, int.MinValue, 0, 100 } };
            for (int row = 0; row < 3; ++row)
            {
                for (int column = 0; column < 6; ++column)
                    Assert.Equal(expected[row][column], widths.AccessInt(row, column), "row " + row + " column " + column);
            }
            Assert.Equal(Greek, widths.AccessString(0, 4), "a Greek text");
            Assert.Equal(Wide, widths.AccessString(1, 4), "a text with a surrogate pair");
            Assert.Equal("", widths.AccessString(2, 4), "an empty text");

            int length;
            Assert.True(StoredRecords.ReadBlob(StoredRecords.At(archives.Blobs, header.Groups[2], 0, out length)) == null, "the gap's blob holds no data");
            byte[] ramp = StoredRecords.ReadBlob(StoredRecords.At(archives.Blobs, header.Groups[2], 1, out length));
            Assert.True(ramp.SequenceEqual(Enumerable.Range(0, 256).Select(i => (byte)i)), "blob 1's bytes");

            BinaryReader reader = StoredRecords.At(archives.Layouts, header.Groups[4], 0, out length);
            StoredRecords.Layout hud = StoredRecords.ReadLayout(reader);
            Assert.Equal(length, (int)reader.BaseStream.Position, "layout 0 fills its record exactly");
            Assert.Equal("2,0", string.Join(",", hud.Materials), "materials");
            Assert.Equal("-32767,-10,20,100,50", string.Join(",", hud.Rects[0]), "rectangle, a code with bit 15 set");
            Assert.Equal("3,4,2,-7,255,2147483647,-32768", string.Join(",", hud.Points[0]), "point");
            Assert.Equal(Greek, hud.Names[0], "name");
            Assert.Equal(9, hud.NameValues[0], "name's value");
            Assert.Equal("1,2,3,4,5,6", string.Join(",", hud.Values[0]), "value record");
            Assert.Equal("4096,1,2", string.Join(",", hud.GroupItems[0][0]), "group item");
            Assert.Equal("7,8", string.Join(",", hud.GroupPoints[0]), "group point");
            Assert.Equal("16,0,0", string.Join(",", hud.Cells[0]), "cell");
            foreach (int gap in new[] { 1, 2 })
            {
                reader = StoredRecords.At(archives.Layouts, header.Groups[4], gap, out length);
                StoredRecords.Layout empty = StoredRecords.ReadLayout(reader);
                Assert.Equal(length, (int)reader.BaseStream.Position, "layout " + gap + " fills its record exactly");
                Assert.True(empty.Materials == null && empty.Rects.Length == 0 && empty.Cells.Length == 0, "layout " + gap + " is empty");
            }
        }

        public static void PacksTheGamesOwnTables()
        {
            RecordArchives archives = RecordArchives.Pack(gameTables);
            StoredRecords.Header header = StoredRecords.ReadHeader(archives.Header);
            Assert.Equal(75, header.Groups[1].Length, "table positions");
            Assert.True(header.Groups[3].Length >= 1, "at least one material slot");
            for (int slot = 0; slot < 75; ++slot)
                TableAt(archives, header, slot);
            StoredRecords.Table areas = TableAt(archives, header, 44);
            Assert.Equal("areas", header.Names[44], "table 44's name");
            Assert.Equal(0, areas.AccessInt(0, 0), "the first area's id");
            Assert.Equal("area.0.name", areas.AccessString(0, 1), "the first area's name key");
        }

        public static void SameSourcesGiveTheSameBytes()
        {
            foreach (string folder in new[] { Fixture(), gameTables })
            {
                RecordArchives first = RecordArchives.Pack(folder), second = RecordArchives.Pack(folder);
                Assert.True(first.Header.SequenceEqual(second.Header) && first.Tables.SequenceEqual(second.Tables)
                    && first.Blobs.SequenceEqual(second.Blobs) && first.Layouts.SequenceEqual(second.Layouts), folder + " packs the same twice");
            }
        }

        // A table 40 as the skills keep it: the key is id × 10 + level, so a level stays below 10.
        const string Skills = "key int 32\nid int 16\nlevel int 8 max=9\nname text\n";

        public static void RefusesCellsThatDoNotFitTheirColumn()
        {
            var cases = new[]
            {
                new { Row = "x\t0\t0\t0\t0\t0", Column = 1, Says = "\"x\" is not a number" },
                new { Row = "1.5\t0\t0\t0\t0\t0", Column = 1, Says = "\"1.5\" is not a number" },
                new { Row = " 1\t0\t0\t0\t0\t5", Column = 1, Says = "\" 1\" is not a number" },
                new { Row = "0\t0\t0\t\t0\t5", Column = 4, Says = "\"\" is not a number" },
                new { Row = "2\t0\t0\t0\t0\t5", Column = 1, Says = "2 does not fit 1 bits" },
                new { Row = "0\t128\t0\t0\t0\t5", Column = 2, Says = "128 does not fit 7 bits" },
                new { Row = "0\t0\t4096\t0\t0\t5", Column = 3, Says = "4096 does not fit 12 bits" },
                new { Row = "0\t0\t-1\t0\t0\t5", Column = 3, Says = "-1 is negative in a 12-bit field" },
                new { Row = "0\t0\t0\t4294967296\t0\t5", Column = 4, Says = "4294967296 does not fit 32 bits" },
                new { Row = "0\t0\t0\t-2147483649\t0\t5", Column = 4, Says = "-2147483649 does not fit 32 bits" },
                new { Row = "0\t0\t0\t0\t0\t4", Column = 6, Says = "4 is below min=5" },
                new { Row = "0\t0\t0\t0\t0\t4001", Column = 6, Says = "4001 is above max=4000" },
                new { Row = "0\t0\t0\t0\t0", Column = 6, Says = "5 cells, the schema has 6 columns" },
                new { Row = "0\t0\t0\t0\t0\t5\t", Column = 7, Says = "7 cells, the schema has 6 columns" },
            };
            foreach (var c in cases)
            {
                string folder = ToolFixtures.NewFolder("cells");
                Write(folder, "03-widths.schema", Widths);
                Write(folder, "03-widths.tsv", "flag\tsmall\tmiddle\tfull\tlabel\tafter\n0\t0\t0\t0\t\t5\n" + c.Row + "\n");
                Refusal.Expect(() => RecordArchives.Pack(folder), Path.Combine(folder, "03-widths.tsv"), 3, c.Column, c.Says, c.Row);
            }

            string skills = ToolFixtures.NewFolder("skills");
            Write(skills, "40-skills.schema", Skills);
            Write(skills, "40-skills.tsv", "key\tid\tlevel\tname\n79\t7\t9\tskill.7\n80\t7\t10\tskill.7\n");
            Refusal.Expect(() => RecordArchives.Pack(skills), Path.Combine(skills, "40-skills.tsv"), 3, 3,
                "column 3 (level): 10 is above max=9", "a skill level of 10");
        }

        public static void RefusesTablesBeyondWhatTheStoredFormHolds()
        {
            string folder = ToolFixtures.NewFolder("rows");
            Write(folder, "00-many.schema", "n int 1\n");
            var rows = new StringBuilder("n\n");
            for (int i = 0; i < 32767; ++i)
                rows.Append("1\n");
            Write(folder, "00-many.tsv", rows.ToString());
            RecordArchives.Pack(folder);
            Write(folder, "00-many.tsv", rows.Append("1\n").ToString());
            Refusal.Expect(() => RecordArchives.Pack(folder), Path.Combine(folder, "00-many.tsv"), 32769, 0, "over 32767 rows", "32768 rows");

            var cases = new[] { new { Column = "w int 32", Says = "over 255 words a row" }, new { Column = "t text", Says = "over 255 texts a row" } };
            foreach (var c in cases)
            {
                folder = ToolFixtures.NewFolder("wide");
                Write(folder, "00-wide.tsv", string.Join("\t", Enumerable.Repeat(c.Column.Substring(0, 1), 255)) + "\n");
                Write(folder, "00-wide.schema", string.Concat(Enumerable.Repeat(c.Column + "\n", 255)));
                RecordArchives.Pack(folder);
                Write(folder, "00-wide.schema", string.Concat(Enumerable.Repeat(c.Column + "\n", 256)));
                Refusal.Expect(() => RecordArchives.Pack(folder), Path.Combine(folder, "00-wide.schema"), 256, 0, c.Says, c.Says);
            }

            folder = ToolFixtures.NewFolder("long");
            Write(folder, "00-long.schema", "t text\n");
            Write(folder, "00-long.tsv", "t\n" + new string('\u00e9', 16383) + "\n");
            RecordArchives.Pack(folder);
            Write(folder, "00-long.tsv", "t\n" + new string('\u00e9', 16383) + "\n" + new string('\u00e9', 16384) + "\n");
            Refusal.Expect(() => RecordArchives.Pack(folder), Path.Combine(folder, "00-long.tsv"), 3, 1,
                "a text of 16384 UTF-16 units, over 16383", "a text of 16384 units");
        }

        public static void RefusesMalformedSources()
        {
            var cases = new[]
            {
                new { File = "00-t.schema", Text = "a int 33\n", Line = 1, Column = 0, Says = "width \"33\" is not 1..32" },
                new { File = "00-t.schema", Text = "a int 0\n", Line = 1, Column = 0, Says = "width \"0\" is not 1..32" },
                new { File = "00-t.schema", Text = "a float\n", Line = 1, Column = 0, Says = "expected \"name int W [min=a] [max=b]\" or \"name text\"" },
                new { File = "00-t.schema", Text = "a int 8 max=256\n", Line = 1, Column = 0, Says = "\"max=256\" is not a value of 8 bits" },
                new { File = "00-t.schema", Text = "a int 8 min=-1\n", Line = 1, Column = 0, Says = "\"min=-1\" is not a value of 8 bits" },
                new { File = "00-t.schema", Text = "a int 8 min=9 max=3\n", Line = 1, Column = 0, Says = "min=9 is above max=3" },
                new { File = "00-t.schema", Text = "\n", Line = 0, Column = 0, Says = "a table needs at least one column" },
                new { File = "00-t.tsv", Text = "b\n", Line = 1, Column = 1, Says = "column 1 is \"b\" here, \"a\" in the schema" },
                new { File = "75-t.tsv", Text = "a\n", Line = 0, Column = 0, Says = "with NN below 75" },
                new { File = "00-u.tsv", Text = "a\n", Line = 0, Column = 0, Says = "is also" },
                new { File = "01-u.tsv", Text = "a\n", Line = 0, Column = 0, Says = "no schema" },
                new { File = "01-u.schema", Text = "a int 1\n", Line = 0, Column = 0, Says = "no table" },
                new { File = "notes.txt", Text = "", Line = 0, Column = 0, Says = "not a source of this folder" },
                new { File = "blob/00-b.bin", Text = "", Line = 0, Column = 0, Says = "not a folder of sources (blobs, layouts)" },
                new { File = "layouts/00-l.json", Text = "{\"rect\": []}", Line = 0, Column = 0, Says = "the layout: unknown member \"rect\"" },
                new { File = "layouts/00-l.json", Text = "{\"cells\": [{\"code\": 1, \"z\": 0}]}", Line = 0, Column = 0, Says = "cells[0]: unknown member \"z\"" },
                new { File = "layouts/00-l.json", Text = "{\"rects\": [{\"x\": 32768}]}", Line = 0, Column = 0, Says = "rects[0].x: 32768 is not in -32768..32767" },
                new { File = "layouts/00-l.json", Text = "{\"points\": [{\"mark\": 1.5}]}", Line = 0, Column = 0, Says = "points[0].mark: expected a whole number" },
                new { File = "layouts/00-l.json", Text = "{\"groups\": [{\"items\": [{\"code\": 65536}]}]}", Line = 0, Column = 0, Says = "groups[0].items[0].code: 65536 is not in" },
                new { File = "layouts/00-l.json", Text = "{\"materials\": [-1]}", Line = 0, Column = 0, Says = "materials[0]: -1 is not in 0..32767" },
                new { File = "layouts/00-l.json", Text = "{\"names\": [{\"name\": 3}]}", Line = 0, Column = 0, Says = "names[0].name: expected a text" },
                new { File = "layouts/00-l.json", Text = "[", Line = 0, Column = 0, Says = "not JSON" },
                new { File = "layouts/00-l.json", Text = "[]", Line = 0, Column = 0, Says = "the layout: expected an object" },
                new { File = "layouts/00-l.json", Text = "{\"materials\": [" + string.Join(",", Enumerable.Repeat("1", 256)) + "]}",
                    Line = 0, Column = 0, Says = "material slot 1 used over 255 times by the layouts" },
                new { File = "blobs/00-b.bin", Text = new string('b', 32768), Line = 0, Column = 0, Says = "32768 bytes, over 32767" },
            };
            foreach (var c in cases)
            {
                string folder = ToolFixtures.NewFolder("malformed");
                Write(folder, "00-t.schema", "a int 8\n");
                Write(folder, "00-t.tsv", "a\n1\n");
                Write(folder, c.File, c.Text);
                string refused = c.File.StartsWith("blob/") ? Path.Combine(folder, "blob") : Path.Combine(folder, c.File);
                Refusal.Expect(() => RecordArchives.Pack(folder), refused, c.Line, c.Column,
                    c.Says, c.File + " " + c.Text.Substring(0, Math.Min(c.Text.Length, 40)));
            }

            string bytes = ToolFixtures.NewFolder("bytes");
            Write(bytes, "00-t.schema", "a text\n");
            File.WriteAllBytes(Path.Combine(bytes, "00-t.tsv"), new byte[] { (byte)'a', 10, (byte)'o', (byte)'k', 13, 10, 0xc3, 0x28, 10 });
            Refusal.Expect(() => RecordArchives.Pack(bytes), Path.Combine(bytes, "00-t.tsv"), 3, 0, "not UTF-8 text", "a malformed UTF-8 sequence");
        }

        public static void ToolExitsWithTheRefusalAndWritesNothing()
        {
            string folder = ToolFixtures.NewFolder("tool");
            Write(folder, "40-skills.schema", Skills);
            Write(folder, "40-skills.tsv", "key\tid\tlevel\tname\n712\t71\t12\tskill.71\n");
            string output = Path.Combine(folder, "out");
            string errors;
            Assert.Equal(1, ToolFixtures.RunTool(mono, packer, out errors, folder, output), "status of a refusal");
            Assert.True(errors.Contains(Path.Combine(folder, "40-skills.tsv") + ":2: column 3 (level): 12 is above max=9"), "refusal on standard error: " + errors);
            Assert.True(!Directory.Exists(output), "nothing written");

            Write(folder, "40-skills.tsv", "key\tid\tlevel\tname\n719\t71\t9\tskill.71\n");
            Assert.Equal(0, ToolFixtures.RunTool(mono, packer, out errors, folder, output), "status of a pack: " + errors);
            foreach (string name in RecordArchives.FileNames)
                Assert.True(File.Exists(Path.Combine(output, name)), name + " written");
        }
    }
}
