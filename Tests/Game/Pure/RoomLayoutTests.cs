using System;
using System.Collections.Generic;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Rooms, doors and the segment chain of the generated levels, laid out without the engine.
    [PureManaged]
    public static class RoomLayoutTests
    {
        // The engine generator's integer rule over a seeded one.
        sealed class SeededRange : IRangeSource
        {
            readonly Random mRandom;
            public SeededRange(int seed) { mRandom = new Random(seed); }
            public int Range(int min, int max)
            {
                if (min == max)
                    return min;
                return min < max ? mRandom.Next(min, max) : min - mRandom.Next(0, min - max);
            }
        }

        // Plays back the given draws; a draw with one possible value takes none.
        sealed class ScriptedRange : IRangeSource
        {
            readonly Queue<int> mDraws;
            public ScriptedRange(params int[] draws) { mDraws = new Queue<int>(draws); }
            public int Remaining { get { return mDraws.Count; } }
            public int Range(int min, int max)
            {
                if (max - min <= 1)
                    return min;
                int value = mDraws.Dequeue();
                Assert.True(value >= min && value < max, "scripted draw " + value + " inside [" + min + ", " + max + ")");
                return value;
            }
        }

        static string Codes(RoomGrid room)
        {
            var rows = new List<string>();
            for (int j = room.Height - 1; j >= 0; --j)
            {
                var row = new char[room.Width];
                for (int i = 0; i < room.Width; ++i)
                    row[i] = (char)('0' + room.GetCell(i, j));
                rows.Add(new string(row));
            }
            return string.Join("/", rows.ToArray());
        }

        static RoomGrid Room(int minX, int maxX, int minZ = 0, int maxZ = 3)
        {
            var room = new RoomGrid(0, maxX - minX + 1, maxZ - minZ + 1);
            room.minX = minX;
            room.maxX = maxX;
            room.minZ = minZ;
            room.maxZ = maxZ;
            room.BuildWalls();
            return room;
        }

        public static void WallsAroundTheFloor()
        {
            // Rows from +z down to -z.
            object[][] cases =
            {
                new object[] { 3, 3, "812/703/654" },
                new object[] { 2, 3, "82/73/64" },
                new object[] { 1, 1, "2" },
                new object[] { 4, 2, "8112/6554" },
            };
            foreach (object[] c in cases)
            {
                var room = new RoomGrid(1, (int)c[0], (int)c[1]);
                room.BuildWalls();
                Assert.Equal((string)c[2], Codes(room), c[0] + " x " + c[1]);
            }
            var probe = new RoomGrid(2, 3, 3);
            probe.BuildWalls();
            Assert.Throws<IndexOutOfRangeException>(() => probe.GetCell(3, 0), "outside the cells");
            Assert.Throws<IndexOutOfRangeException>(() => probe.SetCell(0, -1, 0), "outside the cells");
            var cell = RoomGrid.CellPosition(0, 0);
            Assert.True(cell.x == 2.5f && cell.y == 0f && cell.z == 2.5f, "cell (0, 0) at its centre");
        }

        public static void OverlapCountsSharedColumns()
        {
            object[][] cases =
            {
                // first minX, maxX; second minX, maxX; margin; overlapping
                new object[] { 0, 4, 5, 9, 0, false },  // span 10 is not below 10
                new object[] { 0, 4, 4, 8, 0, true },   // span 9
                new object[] { 0, 4, 3, 8, 1, true },   // 2 shared columns, more than 1
                new object[] { 0, 4, 4, 8, 1, false },  // 1 shared column is not more than 1
                new object[] { 0, 4, 5, 9, -1, true },  // touching counts with -1
                new object[] { 0, 4, 6, 9, -1, false },
                new object[] { 0, 4, 6, 9, -2, true },  // one empty column between
                new object[] { 0, 4, 7, 9, -2, false },
            };
            foreach (object[] c in cases)
            {
                RoomGrid a = Room((int)c[0], (int)c[1]);
                RoomGrid b = Room((int)c[2], (int)c[3]);
                string what = c[0] + ".." + c[1] + " and " + c[2] + ".." + c[3] + " margin " + c[4];
                Assert.Equal((bool)c[5], a.OverlapsX(b, (int)c[4]), what);
                Assert.Equal((bool)c[5], b.OverlapsX(a, (int)c[4]), what + ", turned round");
            }
            RoomGrid low = Room(0, 4, 0, 3);
            Assert.True(!low.Overlaps(Room(2, 6, 4, 7)), "columns shared, rows not");
            Assert.True(low.Overlaps(Room(2, 6, 3, 7)), "both shared");
        }

        public static void DoorsSpanHalfToAllOfTheSharedStretch()
        {
            var widths = new HashSet<int>();
            var random = new SeededRange(7);
            for (int n = 0; n < 200; ++n)
            {
                RoomDoor door = RoomDoor.Between(Room(0, 3), Room(0, 5, 4, 7), true, random);
                Assert.True(door.start >= 0 && door.start + door.width - 1 <= 3, "inside the stretch");
                widths.Add(door.width);
            }
            Assert.True(widths.SetEquals(new[] { 3, 4 }), "L = 4 gives widths 3 and 4");
            Assert.Equal(1, RoomDoor.Between(Room(0, 3), Room(3, 6, 4, 7), true, random).width, "a stretch of 1");
            Assert.True(RoomDoor.Between(Room(0, 3), Room(5, 8, 4, 7), true, random) == null, "nothing shared, no door");
        }

        public static void RoomsJoinOnlyAlongFourTiles()
        {
            // Room 0 4 x 4; room 1 4 x 4 on its +x side, all four rows shared; room 2 7 x 4 on room
            // 1's +z side, sharing x 4..7 with room 1 and only x 3 with room 0; its door is 3 wide.
            var script = new ScriptedRange(4, 4, 4, 4, 0, 99, 7, 4, 1, 3, 50);
            var segment = new LevelSegment(0, 3);
            segment.Build(script);
            Assert.Equal(0, script.Remaining, "every draw taken");
            RoomGrid r0 = segment.GetRoom(0), r1 = segment.GetRoom(1), r2 = segment.GetRoom(2);
            Assert.True(r1.minX == 4 && r1.minZ == 0 && r2.minX == 3 && r2.maxX == 9 && r2.minZ == 4, "placed");
            Assert.Equal("8111/7000/7000/6555", Codes(r0), "room 0: its +x column opened whole, its +z row untouched by room 2");
            Assert.Equal("4062/0003/0003/5554", Codes(r1), "room 1: -x column opened; +z row cut at x 4..6 for room 2");
            Assert.Equal("8111112/7000003/7000003/6208554", Codes(r2), "room 2: -z row cut at x 4..6 only");
            Assert.True(segment.Width == 10 && segment.Depth == 8, "the bounding box");
            Assert.True(segment.sideRooms[0] == r2 && segment.sideRooms[1] == r1 && segment.sideRooms[2] == r0 && segment.sideRooms[3] == r2,
                "side rooms, later ones replacing earlier");
            Assert.True(segment.GetRoom(3) == null && segment.GetRoom(-1) == null, "no room outside the count");
        }

        public static void ChainsOfTenSegments()
        {
            for (int seed = 1; seed <= 12; ++seed)
            {
                var chain = new SegmentChain();
                chain.Build(new SeededRange(seed));
                string at = "seed " + seed;
                Assert.Equal(SegmentChain.Count, chain.segmentCount, at + ": ten segments");
                Assert.True(chain.GetSegment(10) == null && chain.GetSegment(-1) == null && chain.GetSegment(9) != null, at + ": GetSegment bounds");
                for (int i = 0; i < SegmentChain.Count; ++i)
                {
                    LevelSegment segment = chain.GetSegment(i);
                    Assert.True(segment.RoomCount >= 10 && segment.RoomCount <= 14, at + ": 10 to 14 rooms");
                    var built = new List<RoomGrid>();
                    foreach (RoomGrid room in segment.rooms)
                    {
                        Assert.True(room.Width >= 4 && room.Width <= 7 && room.Height >= 4 && room.Height <= 7, at + ": rooms 4 to 7 tiles");
                        if (!room.IsBuilt)
                            continue;
                        Assert.True(room.minX >= 0 && room.maxX < segment.Width && room.minZ >= 0 && room.maxZ < segment.Depth, at + ": inside the box from 0");
                        foreach (RoomGrid other in built)
                            Assert.True(!room.Overlaps(other), at + ": built rooms never overlap");
                        built.Add(room);
                    }
                    Assert.True(segment.EntryRoom == segment.sideRooms[(int)segment.EntrySide], at + ": entry room on the entry side");
                    if (i == 0)
                        continue;
                    LevelSegment previous = chain.GetSegment(i - 1);
                    Assert.True(previous.ExitSide != previous.EntrySide, at + ": never out of the entry side");
                    Assert.True(segment.EntrySide == SegmentChain.Opposite(previous.ExitSide), at + ": entered opposite the exit");
                    bool free = true;
                    for (int j = 0; j < i - 1; ++j)
                        free &= !segment.Overlaps(chain.GetSegment(j));
                    if (free)
                        Assert.True(Touch(previous, segment), at + ": segment " + i + " touches the one before");
                }
            }
            Assert.True(new TilePrefabs(null).GetPrefab(9) == null && new TilePrefabs(null).GetPrefab(0) == null, "no prefab for code 9, none loaded");
        }

        // The exit room and the entry room share an edge in the chain's frame.
        static bool Touch(LevelSegment previous, LevelSegment segment)
        {
            RoomGrid x = previous.ExitRoom, e = segment.EntryRoom;
            int ax = previous.OffsetX + x.minX, bx = previous.OffsetX + x.maxX, az = previous.OffsetZ + x.minZ, bz = previous.OffsetZ + x.maxZ;
            int cx = segment.OffsetX + e.minX, dx = segment.OffsetX + e.maxX, cz = segment.OffsetZ + e.minZ, dz = segment.OffsetZ + e.maxZ;
            switch (previous.ExitSide)
            {
                case SegmentSide.PlusX: return cx == bx + 1;
                case SegmentSide.MinusX: return dx + 1 == ax;
                case SegmentSide.PlusZ: return cz == bz + 1;
                default: return dz + 1 == az;
            }
        }
    }
}
