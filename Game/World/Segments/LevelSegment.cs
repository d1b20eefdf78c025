using TarneEngine;

namespace TarneGame
{
    // A cluster of 10 to 14 rooms joined by doors, laid out in its own tile frame from (0, 0) and
    // placed in the chain at (`offsetX`, `offsetZ`) tiles.
    public class LevelSegment
    {
        const int kAttempts = 1001;
        const int kMinRoom = 4;
        const int kMaxRoom = 8;
        // A door needs at least 4 shared tiles: more than 3 columns in common.
        const int kDoorMargin = 3;

        public readonly RoomGrid[] rooms;
        public GameObject root;
        // A room on each side of the bounding box, by SegmentSide.
        public readonly RoomGrid[] sideRooms = new RoomGrid[4];
        public RoomGrid entryRoom;
        public RoomGrid exitRoom;
        public SegmentTrigger trigger;
        public readonly int index;
        public readonly int roomCount;
        public int width;
        public int depth;
        public SegmentSide entrySide;
        public SegmentSide exitSide;
        public int offsetX;
        public int offsetZ;

        public LevelSegment(int index, int roomCount)
        {
            this.index = index;
            this.roomCount = roomCount;
            rooms = new RoomGrid[roomCount];
        }

        public int OffsetX { get { return offsetX; } }
        public int OffsetZ { get { return offsetZ; } }
        public int Width { get { return width; } }
        public int Depth { get { return depth; } }
        public RoomGrid EntryRoom { get { return entryRoom; } }
        public RoomGrid ExitRoom { get { return exitRoom; } }
        public GameObject Root { get { return root; } }
        public int RoomCount { get { return roomCount; } }
        public SegmentTrigger Trigger { get { return trigger; } }
        public SegmentSide EntrySide { get { return entrySide; } }
        public SegmentSide ExitSide { get { return exitSide; } }

        public RoomGrid GetRoom(int i)
        {
            return i < 0 || i >= roomCount ? null : rooms[i];
        }

        public void SetEntrySide(SegmentSide side)
        {
            entrySide = side;
            entryRoom = sideRooms[(int)side];
        }

        public void SetExitSide(SegmentSide side)
        {
            exitSide = side;
            exitRoom = sideRooms[(int)side];
        }

        // Each room beside one made before it; a room that finds no free place in 1001 attempts
        // stays unbuilt and unjoined.
        public void Build(IRangeSource random)
        {
            var first = new RoomGrid(0, random.Range(kMinRoom, kMaxRoom), random.Range(kMinRoom, kMaxRoom));
            first.maxX = first.Width - 1;
            first.maxZ = first.Height - 1;
            first.BuildWalls();
            rooms[0] = first;
            for (int i = 1; i < roomCount; ++i)
                for (int attempt = 0; attempt < kAttempts; ++attempt)
                    if (TryPlace(i, random))
                        break;
            Bound();
        }

        bool TryPlace(int i, IRangeSource random)
        {
            var room = new RoomGrid(i, random.Range(kMinRoom, kMaxRoom), random.Range(kMinRoom, kMaxRoom));
            rooms[i] = room;
            RoomGrid near = rooms[random.Range(0, i)];
            if (near == null || !near.IsBuilt)
                return false;
            switch (random.Range(0, 4))
            {
                case 0:
                    room.minX = near.maxX + 1;
                    room.minZ = near.minZ + random.Range(2, near.Height - 2) - room.Height / 2;
                    break;
                case 1:
                    room.minZ = near.minZ - room.Height;
                    room.minX = near.minX + random.Range(2, near.Width - 2) - room.Width / 2;
                    break;
                case 2:
                    room.minX = near.minX - room.Width;
                    room.minZ = near.minZ + random.Range(2, near.Height - 2) - room.Height / 2;
                    break;
                default:
                    room.minZ = near.maxZ + 1;
                    room.minX = near.minX + random.Range(2, near.Width - 2) - room.Width / 2;
                    break;
            }
            room.maxX = room.minX + room.Width - 1;
            room.maxZ = room.minZ + room.Height - 1;
            for (int j = 0; j < i; ++j)
                if (rooms[j] != null && rooms[j].IsBuilt && room.Overlaps(rooms[j]))
                    return false;
            room.BuildWalls();
            for (int j = 0; j < i; ++j)
                if (rooms[j] != null && rooms[j].IsBuilt)
                    Join(room, rooms[j], random);
            return true;
        }

        // At most one door per pair, on the first shared edge of the four that is long enough.
        static void Join(RoomGrid room, RoomGrid earlier, IRangeSource random)
        {
            if (earlier.minZ == room.maxZ + 1 && room.OverlapsX(earlier, kDoorMargin))
                Door(room, earlier, true, random).CarveAcrossZ();
            else if (earlier.maxZ + 1 == room.minZ && room.OverlapsX(earlier, kDoorMargin))
                Door(earlier, room, true, random).CarveAcrossZ();
            else if (earlier.minX == room.maxX + 1 && room.OverlapsZ(earlier, kDoorMargin))
                Door(room, earlier, false, random).CarveAcrossX();
            else if (earlier.maxX + 1 == room.minX && room.OverlapsZ(earlier, kDoorMargin))
                Door(earlier, room, false, random).CarveAcrossX();
        }

        // The margin test guarantees a shared stretch, so a door always comes back here.
        static RoomDoor Door(RoomGrid first, RoomGrid second, bool alongX, IRangeSource random)
        {
            return RoomDoor.Between(first, second, alongX, random);
        }

        // The bounding box of the built rooms, starting from the tile origin, its side rooms, and
        // every room shifted so the box starts at (0, 0).
        void Bound()
        {
            int lowX = 0, highX = 0, lowZ = 0, highZ = 0;
            foreach (RoomGrid room in rooms)
            {
                if (room == null || !room.IsBuilt)
                    continue;
                lowX = System.Math.Min(lowX, room.minX);
                highX = System.Math.Max(highX, room.maxX);
                lowZ = System.Math.Min(lowZ, room.minZ);
                highZ = System.Math.Max(highZ, room.maxZ);
            }
            width = highX - lowX + 1;
            depth = highZ - lowZ + 1;
            foreach (RoomGrid room in rooms)
            {
                if (room == null || !room.IsBuilt)
                    continue;
                if (room.minX == lowX)
                    sideRooms[(int)SegmentSide.MinusX] = room;
                if (room.maxX == highX)
                    sideRooms[(int)SegmentSide.PlusX] = room;
                if (room.minZ == lowZ)
                    sideRooms[(int)SegmentSide.MinusZ] = room;
                if (room.maxZ == highZ)
                    sideRooms[(int)SegmentSide.PlusZ] = room;
            }
            foreach (RoomGrid room in rooms)
            {
                if (room == null)
                    continue;
                room.minX -= lowX;
                room.maxX -= lowX;
                room.minZ -= lowZ;
                room.maxZ -= lowZ;
            }
        }

        // A common stretch of at least two tiles on each axis.
        public bool Overlaps(LevelSegment other)
        {
            return Shares(offsetX, width, other.offsetX, other.width) && Shares(offsetZ, depth, other.offsetZ, other.depth);
        }

        static bool Shares(int start, int size, int otherStart, int otherSize)
        {
            return System.Math.Min(start + size - 1, otherStart + otherSize - 1) > System.Math.Max(start, otherStart);
        }

        // The root with its trigger box; the rooms come with Instantiate or with the trigger's
        // build routine.
        public void CreateRoot()
        {
            root = new GameObject(GameLiterals.Segments.SegmentPrefix + index);
            root.transform.position = new Vector3(offsetX * RoomGrid.CellSize, 0f, offsetZ * RoomGrid.CellSize);
            root.tag = GameLiterals.Segments.Tag;
            root.isStatic = true;
            root.layer = LayerNumbers.worldObjectLayer;
            var box = root.AddComponent<BoxCollider>();
            box.center = new Vector3(width * RoomGrid.CellSize * 0.5f, 2f, depth * RoomGrid.CellSize * 0.5f);
            box.size = new Vector3(width * RoomGrid.CellSize, 4f, depth * RoomGrid.CellSize);
            box.isTrigger = true;
            trigger = root.AddComponent<SegmentTrigger>();
            trigger.segmentIndex = index;
        }

        public void PlaceRoom(RoomGrid room)
        {
            room.CreateRoot(root.transform);
            room.SetLocalPosition(new Vector3(room.minX * RoomGrid.CellSize, 0f, room.minZ * RoomGrid.CellSize));
        }

        public void Instantiate()
        {
            CreateRoot();
            foreach (RoomGrid room in rooms)
            {
                if (room == null || !room.IsBuilt)
                    continue;
                PlaceRoom(room);
                room.BuildAll();
            }
        }
    }
}
