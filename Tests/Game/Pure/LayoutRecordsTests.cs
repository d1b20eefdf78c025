using System;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    [PureManaged]
    public static class LayoutRecordsTests
    {
        // Group 0's items: a rectangle 100 x 50 at (0, 0), point entry 1 at (10, 20), a kind-2 item
        // at (5, 5), rectangle 1 (code bit 15 set) at (0, 0). Cell 0 (value 7) places group 0 at
        // (0, 0); cell 1 (value 2) places the empty group 1 at (-100, 50).
        static byte[] Sample()
        {
            return new RecordBytes()
                .Int16(2).Int16(0).Int16(3)
                .Int16(2)
                .Int16(0x0012).Int16(0).Int16(0).Int16(100).Int16(50)
                .Int16(unchecked((short)0x8005)).Int16(1).Int16(2).Int16(3).Int16(4)
                .Int16(2)
                .Int16(7).Int16(8).Byte(1).Int32(11).Byte(12).Int32(13).Int16(14)
                .Int16(30).Int16(40).Byte(2).Int32(21).Byte(22).Int32(23).Int16(24)
                .Int16(1).Text("名前").Int32(99)
                .Int16(1).Int32(5).Byte(6).Int16(1).Int16(2).Int16(3).Int16(4)
                .Int16(2)
                .Int16(4)
                .Int16(0x0000).Int16(0).Int16(0)
                .Int16(0x1001).Int16(10).Int16(20)
                .Int16(0x2000).Int16(5).Int16(5)
                .Int16(0x0001).Int16(0).Int16(0)
                .Int16(3).Int16(4)
                .Int16(0).Int16(9).Int16(9)
                .Int16(2)
                .Int16(0 << 4 | 7).Int16(0).Int16(0)
                .Int16(1 << 4 | 2).Int16(-100).Int16(50)
                .ToArray();
        }

        static LayoutRecord Read(byte[] bytes)
        {
            return RecordBytes.ReadWhole<LayoutRecord>(bytes);
        }

        static void Near(Vector2 expected, Vector2 actual, string what)
        {
            Assert.Near(expected.x, actual.x, 1e-4f, what + " x");
            Assert.Near(expected.y, actual.y, 1e-4f, what + " y");
        }

        public static void EveryPartIsReadInOrder()
        {
            LayoutRecord record = Read(Sample());
            Assert.Equal("0,3", string.Join(",", record.MaterialIndices), "the material slots");
            var points = (LayoutPointLayer)record.layers[1];
            Assert.True(points.marked[0] && !points.marked[1], "a mark byte of 2 is not marked");
            Assert.Equal("21 22 23 24", points.firstValues[1] + " " + points.byteValues[1] + " " + points.secondValues[1] + " " + points.shortValues[1],
                "the entry with mark 2 read whole");
            var names = (LayoutNameLayer)record.layers[2];
            Assert.Equal("名前=99", names.names[0] + "=" + names.values[0], "a named value");
            var values = (LayoutValueLayer)record.layers[3];
            Assert.Equal("5 6 1 2 3 4", values.intValues[0] + " " + values.byteValues[0] + " " + values.shortValues1[0] + " "
                + values.shortValues2[0] + " " + values.shortValues3[0] + " " + values.shortValues4[0], "a value record");
        }

        public static void CellsWrapAndMapOntoTheCanvas()
        {
            LayoutRecord record = Read(Sample());
            Assert.Equal(2, record.CellCount(0), "two cells");
            Assert.Equal(7, record.CellLow(0, 2), "k = the cell count addresses cell 0");
            Near(new Vector2(480f, 320f), record.CellPosition(0, 2), "cell 0 at the canvas centre");
            Near(new Vector2(380f, 270f), record.CellPosition(5, 1), "cell 1, y mirrored; the set ignored");
            Near(new Vector2(3f, 4f), record.GroupPoint(0, 0), "group 0's point");
            Assert.Equal(4, record.GroupItemCount(0, 0), "group 0's items");
            Assert.Equal(0, record.GroupItemCount(0, 1), "group 1's");
            Assert.Throws<IndexOutOfRangeException>(() => record.CellLow(0, -1), "a negative cell number keeps its sign");
        }

        public static void ItemsArePlacedByTheirKind()
        {
            LayoutRecord record = Read(Sample());
            Near(new Vector2(530f, 345f), record.ItemPosition(0, 0, 0), "a 100 x 50 rectangle at (0, 0)");
            Rect placed = record.ItemPlacedRect(0, 0, 0);
            Assert.Equal("480 320 100 50", placed.x + " " + placed.y + " " + placed.width + " " + placed.height, "its placed rectangle");
            Assert.Equal(2, record.ItemLow(0, 0, 0), "the rectangle code's low bits");
            Assert.Equal(1, record.ItemCodeHigh(0, 0, 0), "and its high bits");

            Assert.Equal(5, record.ItemLow(0, 0, 3), "bit 15: low bits");
            Assert.Equal(-2048, record.ItemCodeHigh(0, 0, 3), "bit 15 set: a negative high value");
            Rect stored = record.ItemRect(0, 0, 3);
            Assert.Equal("1 2 3 4", stored.x + " " + stored.y + " " + stored.width + " " + stored.height, "the rectangle as stored");

            placed = record.ItemPlacedRect(0, 0, 1);
            Assert.Equal("490 300 30 40", placed.x + " " + placed.y + " " + placed.width + " " + placed.height, "a point entry sizes by its point");
            Near(new Vector2(490f, 300f), record.ItemPosition(0, 0, 1), "a point entry has no size");

            Near(new Vector2(0f, 0f), record.ItemSize(0, 0, 2), "kind 2: no size");
            Rect none = record.ItemRect(0, 0, 2);
            Assert.True(none.x == 0f && none.y == 0f && none.width == 0f && none.height == 0f, "kind 2: rectangle (0, 0, 0, 0)");
            Assert.True(record.ItemLow(0, 0, 2) == 0 && record.ItemCodeHigh(0, 0, 2) == 0, "kind 2: codes 0");
            placed = record.ItemPlacedRect(0, 0, 2);
            Assert.Equal("485 315 0 0", placed.x + " " + placed.y + " " + placed.width + " " + placed.height, "kind 2 is still placed");
        }

        public static void AReleasedOrEmptyRecordAnswersNoQuery()
        {
            LayoutRecord record = Read(Sample());
            record.Release();
            Assert.True(record.MaterialIndices == null, "no material slots");
            Assert.Throws<NullReferenceException>(() => record.CellCount(0), "released");

            LayoutRecord empty = Read(new RecordBytes().Int16(0).Int16(0).Int16(0).Int16(0).Int16(0).Int16(0).Int16(0).ToArray());
            Assert.True(empty.MaterialIndices == null, "no materials");
            Assert.Equal(0, empty.CellCount(0), "no cells");
            Assert.Throws<DivideByZeroException>(() => empty.CellLow(0, 0), "a cell of none");
        }

        // A part that cannot be read refuses the record: nothing after it would be in its place.
        public static void ABrokenRecordIsRefusedWhole()
        {
            RecordBytes.EveryTruncationIsRefused(Sample(), reader => new LayoutRecord().ReadFrom(reader), "a layout record");
            byte[] negativeRects = new RecordBytes().Int16(0).Int16(-1).Int16(0).Int16(0).Int16(0).Int16(0).Int16(0).ToArray();
            Assert.Throws<RecordReadException>(() => new LayoutRecord().ReadFrom(RecordBytes.Reader(negativeRects)), "a negative rectangle count");
            byte[] hugeGroup = new RecordBytes().Int16(0).Int16(0).Int16(0).Int16(0).Int16(0).Int16(1).Int16(32767).Int16(0).Int16(0).ToArray();
            Assert.Throws<RecordReadException>(() => new LayoutRecord().ReadFrom(RecordBytes.Reader(hugeGroup)), "a group past the record");
        }
    }
}
