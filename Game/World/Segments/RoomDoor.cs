namespace TarneGame
{
    // An opening between two touching rooms: `first` at the lower coordinate, `second` at the
    // higher; `start` and `width` in tiles along the shared edge, in the rooms' common frame.
    public class RoomDoor
    {
        public readonly RoomGrid first;
        public readonly RoomGrid second;
        public readonly int start;
        public readonly int width;

        public RoomDoor(RoomGrid first, RoomGrid second, int start, int width)
        {
            this.first = first;
            this.second = second;
            this.start = start;
            this.width = width;
        }

        // Half to all of the shared stretch of L tiles, at least 1, placed at random inside it;
        // null when the rooms share no tile of their edge. `alongX` for a door across z.
        public static RoomDoor Between(RoomGrid first, RoomGrid second, bool alongX, IRangeSource random)
        {
            int low = alongX ? System.Math.Max(first.minX, second.minX) : System.Math.Max(first.minZ, second.minZ);
            int high = alongX ? System.Math.Min(first.maxX, second.maxX) : System.Math.Min(first.maxZ, second.maxZ);
            int shared = high - low + 1;
            if (shared < 1)
                return null;
            int width = shared * random.Range(50, 100) / 100 + 1;
            int start = low + random.Range(0, shared - width);
            return new RoomDoor(first, second, start, width);
        }

        // The first room's +z row meets the second room's -z row.
        public void CarveAcrossZ()
        {
            int last = start + width - 1;
            Carve(first, start - first.minX, last - first.minX, first.Height - 1, true,
                TileCodes.PlusZ, TileCodes.PlusXMinusZ, TileCodes.MinusX, TileCodes.MinusXMinusZ, TileCodes.PlusX);
            Carve(second, start - second.minX, last - second.minX, 0, true,
                TileCodes.MinusZ, TileCodes.PlusXPlusZ, TileCodes.MinusX, TileCodes.MinusXPlusZ, TileCodes.PlusX);
        }

        // The first room's +x column meets the second room's -x column.
        public void CarveAcrossX()
        {
            int last = start + width - 1;
            Carve(first, start - first.minZ, last - first.minZ, first.Width - 1, false,
                TileCodes.PlusX, TileCodes.MinusXPlusZ, TileCodes.MinusZ, TileCodes.MinusXMinusZ, TileCodes.PlusZ);
            Carve(second, start - second.minZ, last - second.minZ, 0, false,
                TileCodes.MinusX, TileCodes.PlusXPlusZ, TileCodes.MinusZ, TileCodes.PlusXMinusZ, TileCodes.PlusZ);
        }

        // Cuts positions `from` to `to` of one edge line (`line` is the row for a door across z, the
        // column for one across x) to floor, with `startCode` and `endCode` at its two ends. An end
        // at the room's own first or last position turns the corner instead: `startCorner` or
        // `endCorner` when the cell still holds the room's `edge` wall, else the side walls.
        static void Carve(RoomGrid room, int from, int to, int line, bool alongX, byte edge,
            byte startCode, byte startCorner, byte endCode, byte endCorner)
        {
            if (room.cells == null)
                return;
            int length = alongX ? room.Width : room.Height;
            for (int p = System.Math.Max(from + 1, 0); p < System.Math.Min(to, length); ++p)
                Set(room, p, line, alongX, TileCodes.Floor);
            if (from >= 0 && from < length)
                Set(room, from, line, alongX, from == 0 ? (Get(room, from, line, alongX) == edge ? startCode : startCorner) : startCode);
            if (to >= 0 && to < length)
                Set(room, to, line, alongX, to == length - 1 ? (Get(room, to, line, alongX) == edge ? endCode : endCorner) : endCode);
        }

        static byte Get(RoomGrid room, int p, int line, bool alongX)
        {
            return alongX ? room.cells[p, line] : room.cells[line, p];
        }

        static void Set(RoomGrid room, int p, int line, bool alongX, byte code)
        {
            if (alongX)
                room.cells[p, line] = code;
            else
                room.cells[line, p] = code;
        }
    }
}
