using System;
using System.IO;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The readers of outside bytes over damaged input: valid records with bytes changed, cut or
    // appended at random (a fixed seed, a bounded count). A reader may refuse with a read error or
    // read a record that then answers every query inside its counts; any other fault fails.
    [PureManaged]
    public static class RecordMutationTests
    {
        const int kMutations = 3000;

        static void Survive(byte[] valid, int seed, Action<BinaryReader> read, string what)
        {
            var random = new Random(seed);
            for (int i = 0; i < kMutations; ++i)
            {
                byte[] bytes = ByteMutations.Mutate(valid, random);
                try
                {
                    read(RecordBytes.Reader(bytes));
                }
                catch (IOException)
                {
                }
                catch (Exception e)
                {
                    throw new Exception(what + ", mutation " + i + " (" + BitConverter.ToString(bytes) + "): " + e);
                }
            }
        }

        static byte[] ValidTable()
        {
            var bytes = new RecordBytes().Int16(3).Int16(2).Text("a").Text("b").Text("c")
                .Int32(1 | 0 << 8 | 0 << 16 | 12 << 24).Int32(1 | 0 << 8 | 12 << 16 | 20 << 24).Int32(0)
                .Int16(1).Int16(1);
            return bytes.Text("x").Int32(0x12345).Text("yz").Int32(-1).ToArray();
        }

        public static void DamagedTablesAreRefusedOrAnswerEveryQuery()
        {
            Survive(ValidTable(), 79, reader =>
            {
                var table = new PackedRecordTable();
                table.ReadFrom(reader);
                for (int row = 0; row < table.rowCount; ++row)
                    for (int column = 0; column < table.columnCount + 1; ++column)
                    {
                        table.AccessInt(row, column, 0, false);
                        table.AccessString(row, column, "", false);
                    }
            }, "a table");
        }

        public static void DamagedLayoutRecordsAreRefusedOrRead()
        {
            byte[] valid = new RecordBytes()
                .Int16(1).Int16(0)
                .Int16(1).Int16(0x0012).Int16(0).Int16(0).Int16(100).Int16(50)
                .Int16(1).Int16(7).Int16(8).Byte(1).Int32(11).Byte(12).Int32(13).Int16(14)
                .Int16(1).Text("n").Int32(99)
                .Int16(1).Int32(5).Byte(6).Int16(1).Int16(2).Int16(3).Int16(4)
                .Int16(1).Int16(1).Int16(0).Int16(0).Int16(0).Int16(3).Int16(4)
                .Int16(1).Int16(0).Int16(0).Int16(0)
                .ToArray();
            Survive(valid, 80, reader => new LayoutRecord().ReadFrom(reader), "a layout record");
        }

        public static void DamagedCountedArraysAreRefusedOrRead()
        {
            byte[] valid = new RecordBytes().Int16(2).Int16(2).Int32(1).Int32(2).Int16(1).Int32(3).ToArray();
            for (int kind = 0; kind < 8; ++kind)
            {
                int k = kind;
                Survive(valid, 81 + kind, reader => RecordTableStore.ReadArray(reader, 0, k), "an array of kind " + kind);
            }
        }

        // The network codec's reads: only its out-of-range error, never a read past the array.
        public static void DamagedBuffersOnlyRunOutOfRange()
        {
            var written = new ByteBuffer(40);
            written.WriteInt16(-2);
            written.WriteString8("ab");
            written.WriteInt64(5);
            written.WriteString16("日本");
            written.WriteBool(true);
            byte[] valid = new byte[written.position];
            Array.Copy(written.Data, valid, valid.Length);
            var random = new Random(90);
            for (int i = 0; i < kMutations; ++i)
            {
                var buffer = new ByteBuffer(ByteMutations.Mutate(valid, random));
                try
                {
                    buffer.ReadInt16();
                    buffer.ReadString8();
                    buffer.ReadInt64();
                    buffer.ReadString16();
                    buffer.ReadBool();
                }
                catch (ArgumentOutOfRangeException)
                {
                    Assert.True(buffer.position <= buffer.Data.Length, "the cursor inside the array");
                }
            }
        }
    }
}
