using TarneEngine;

namespace TarneGame
{
    // A generated level: ten segments in a chain, each touching the one before and joined to it by a
    // door between the earlier one's exit room and the later one's entry room. Segment 0 is built
    // in the scene at the start; the others as the player reaches them.
    public class SegmentChain
    {
        public const int Count = 10;
        const int kMinRooms = 10;
        const int kMaxRooms = 15;
        const float kMarkerHeight = 0.2f;
        const int kMarkerCopies = 3;

        static SegmentChain sInstance;

        public LevelSegment[] segments;
        public int segmentCount;
        public int currentIndex;

        public static SegmentChain Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new SegmentChain();
                return sInstance;
            }
        }

        public int CurrentIndex { get { return currentIndex; } set { currentIndex = value; } }

        public LevelSegment GetSegment(int i)
        {
            return segments == null || i < 0 || i >= segmentCount ? null : segments[i];
        }

        public LevelSegment GetCurrentSegment()
        {
            return GetSegment(currentIndex);
        }

        public static SegmentSide Opposite(SegmentSide side)
        {
            return (SegmentSide)(((int)side + 2) % 4);
        }

        public void Build()
        {
            Build(EngineRangeSource.Instance);
        }

        // A segment never leaves on the side it was entered; one that finds no free side keeps the
        // last placement tried, overlapping, without a door.
        public void Build(IRangeSource random)
        {
            segmentCount = Count;
            segments = new LevelSegment[Count];
            var first = new LevelSegment(0, random.Range(kMinRooms, kMaxRooms));
            first.Build(random);
            first.SetEntrySide((SegmentSide)random.Range(0, 4));
            segments[0] = first;
            for (int i = 1; i < Count; ++i)
            {
                var segment = new LevelSegment(i, random.Range(kMinRooms, kMaxRooms));
                segment.Build(random);
                segments[i] = segment;
                LevelSegment previous = segments[i - 1];
                int firstSide = random.Range(0, 4);
                for (int k = 0; k < 4; ++k)
                {
                    var side = (SegmentSide)((firstSide + k) % 4);
                    if (side == previous.entrySide)
                        continue;
                    previous.SetExitSide(side);
                    segment.SetEntrySide(Opposite(side));
                    PlaceSegment(segment, previous);
                    if (IsFree(segment, i - 2))
                    {
                        JoinSegments(previous, segment, random);
                        break;
                    }
                }
            }
        }

        bool IsFree(LevelSegment segment, int last)
        {
            for (int j = 0; j <= last; ++j)
                if (segment.Overlaps(segments[j]))
                    return false;
            return true;
        }

        // The door between the two segments' rooms, cut with the entry room moved into the previous
        // segment's frame for the while.
        static void JoinSegments(LevelSegment previous, LevelSegment segment, IRangeSource random)
        {
            RoomGrid exit = previous.exitRoom;
            RoomGrid entry = segment.entryRoom;
            if (exit == null || entry == null)
                return;
            int dx = segment.offsetX - previous.offsetX;
            int dz = segment.offsetZ - previous.offsetZ;
            Shift(entry, dx, dz);
            SegmentSide side = previous.exitSide;
            bool acrossX = side == SegmentSide.PlusX || side == SegmentSide.MinusX;
            bool exitFirst = side == SegmentSide.PlusX || side == SegmentSide.PlusZ;
            RoomDoor door = exitFirst ? RoomDoor.Between(exit, entry, !acrossX, random) : RoomDoor.Between(entry, exit, !acrossX, random);
            if (door != null)
            {
                if (acrossX)
                    door.CarveAcrossX();
                else
                    door.CarveAcrossZ();
            }
            Shift(entry, -dx, -dz);
        }

        static void Shift(RoomGrid room, int dx, int dz)
        {
            room.minX += dx;
            room.maxX += dx;
            room.minZ += dz;
            room.maxZ += dz;
        }

        // The segment's entry room against the previous one's exit room, centred along the shared
        // side.
        public static void PlaceSegment(LevelSegment segment, LevelSegment previous)
        {
            RoomGrid entry = segment.entryRoom;
            RoomGrid exit = previous.exitRoom;
            int x, z;
            switch (segment.entrySide)
            {
                case SegmentSide.PlusX:
                    x = exit.minX - entry.Width;
                    z = exit.minZ + (exit.Height - entry.Height) / 2;
                    break;
                case SegmentSide.MinusZ:
                    x = exit.minX + (exit.Width - entry.Width) / 2;
                    z = exit.maxZ + 1;
                    break;
                case SegmentSide.MinusX:
                    x = exit.maxX + 1;
                    z = exit.minZ + (exit.Height - entry.Height) / 2;
                    break;
                default:
                    x = exit.minX + (exit.Width - entry.Width) / 2;
                    z = exit.minZ - entry.Height;
                    break;
            }
            segment.offsetX = previous.offsetX + x - entry.minX;
            segment.offsetZ = previous.offsetZ + z - entry.minZ;
        }

        // Segment 0 in the scene, its trigger set to build segment 1, and the hero's start marker in
        // its entry room, one tile in from the entry side and facing into the segment.
        public GameObject Start()
        {
            currentIndex = -1;
            LevelSegment first = segments[0];
            first.Instantiate();
            first.trigger.segmentToBuild = GetSegment(1);
            first.trigger.segmentIndex = 0;
            var marker = new GameObject(GameLiterals.Segments.StartMarker);
            marker.tag = GameLiterals.Tags.HeroStart;
            Debug.Log(GameLiterals.Segments.Log + "entry side " + (int)first.entrySide);
            marker.transform.position = MarkerPosition(first);
            marker.transform.rotation = Quaternion.AngleAxis(MarkerTurn(first.entrySide), Vector3.up);
            for (int i = 0; i < kMarkerCopies; ++i)
                Object.Instantiate(marker);
            return marker;
        }

        public static Vector3 MarkerPosition(LevelSegment segment)
        {
            RoomGrid e = segment.entryRoom;
            Vector3 offset = new Vector3(segment.offsetX, 0f, segment.offsetZ) * RoomGrid.CellSize;
            float x, z;
            switch (segment.entrySide)
            {
                case SegmentSide.PlusX:
                    x = e.maxX - 1;
                    z = e.minZ + e.Height / 2f;
                    break;
                case SegmentSide.MinusZ:
                    x = e.minX + e.Width / 2f;
                    z = e.minZ + 1;
                    break;
                case SegmentSide.MinusX:
                    x = e.minX + 1;
                    z = e.minZ + e.Height / 2f;
                    break;
                default:
                    x = e.minX + e.Width / 2f;
                    z = e.maxZ - 1;
                    break;
            }
            return offset + new Vector3(x * RoomGrid.CellSize, kMarkerHeight, z * RoomGrid.CellSize);
        }

        static float MarkerTurn(SegmentSide side)
        {
            switch (side)
            {
                case SegmentSide.PlusX: return 270f;
                case SegmentSide.MinusZ: return 0f;
                case SegmentSide.MinusX: return 90f;
                default: return 180f;
            }
        }
    }
}
