using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The catacomb leg in the generated level (setting demo.catacomb 1): the hero walks by the
    // thumbs from her start through the first segment's rooms, door to door, to the door of its
    // exit room into the second segment, waits there until the first segment's trigger has built
    // the second, looks at it (Catacomb-door.png), and walks back to the way out at her start,
    // saying yes to its question (HubDemoWalk). The way goes from tile to tile over the rooms'
    // cells as their walls allow; each room entered is a flow line.
    public sealed class CatacombDemoStep : HubDemoWalk
    {
        public const string Level = "Catacomb";
        const string kTold = "catacomb: ";
        // Metres from the door cell's centre at which she stands at the door.
        const float kDoorReach = 0.6f;

        // Set once the walk back to the way out begins: the hub's walk in does not come again.
        public static bool Left;

        // The walk to the door is a walk to the exit room's root, ending at the door cell.
        GameObject doorGoal;
        Vector3 door;
        bool doorFound, atDoor, secondSeen, stuckTold;
        int lastSegment = -1, lastRoom = -1;
        readonly HashSet<long> roomsEntered = new HashSet<long>();
        float shotAt = -1f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCatacomb, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }

        protected override string Line
        {
            get { return secondSeen ? kTold + "walking back to the way out" : kTold + "walking to the first segment's door into the second"; }
        }

        protected override GameObject Target()
        {
            SegmentChain chain = SegmentChain.Instance;
            if (!doorFound)
            {
                doorFound = true;
                if (DoorCell(chain.GetSegment(0), chain.GetSegment(1), out door))
                {
                    doorGoal = chain.GetSegment(0).exitRoom.root;
                    FlowLog.Write(kTold + "the first segment has " + Built(chain.GetSegment(0)) + " rooms, its door into the second at " + door);
                }
                else
                {
                    FlowLog.Write(kTold + "the first segment has no door into the second");
                    secondSeen = true;
                }
            }
            if (!secondSeen)
                return doorGoal;
            Left = true;
            return GameObject.Find(GameLiterals.Segments.ReturnPortal);
        }

        protected override float Reach(GameObject target)
        {
            return target == doorGoal ? kDoorReach * 0.5f : base.Reach(target);
        }

        protected override bool Busy()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (hero == null || hero.gameObject == null)
                return false;
            TellRoom(hero.Position);
            if (shotAt >= 0f && Time.time >= shotAt)
            {
                shotAt = -1f;
                Application.CaptureScreenshot("Catacomb-door.png");
                FlowLog.Write(kTold + "Catacomb-door.png shows the second segment through the door");
                secondSeen = true;
            }
            if (shotAt >= 0f)
                return true;
            if (doorGoal == null || secondSeen)
                return false;
            if (!atDoor)
            {
                if (StickWalk.Flat(hero.Position - door).magnitude > kDoorReach)
                {
                    if (walking && !Thumbs.Walking && Thumbs.Stuck && !stuckTold)
                    {
                        stuckTold = true;
                        FlowLog.Write(kTold + "failed: stuck at " + hero.Position + " on the way to the door, " + Around(hero.Position));
                    }
                    return false;
                }
                atDoor = true;
                Thumbs.Stop();
                FlowLog.Write(kTold + "at the door into the second segment, " + roomsEntered.Count + " rooms walked through");
            }
            // The first segment's trigger builds the second a tile a frame from her start.
            SegmentChain chain = SegmentChain.Instance;
            LevelSegment first = chain.GetSegment(0), second = chain.GetSegment(1);
            if (second.root == null || first.trigger == null || first.trigger.busy)
                return true;
            FlowLog.Write(kTold + "the second segment built by the first one's trigger: " + Tiles(second) + " tiles in " + Built(second) + " rooms");
            shotAt = Time.time + 1f;
            return true;
        }

        // A flow line for each room she walks into.
        void TellRoom(Vector3 at)
        {
            SegmentChain chain = SegmentChain.Instance;
            int x = Mathf.FloorToInt(at.x / RoomGrid.CellSize), z = Mathf.FloorToInt(at.z / RoomGrid.CellSize);
            for (int s = 0; s < chain.segmentCount; ++s)
            {
                LevelSegment segment = chain.GetSegment(s);
                if (segment == null || segment.root == null)
                    continue;
                foreach (RoomGrid room in segment.rooms)
                {
                    if (!Holds(segment, room, x, z))
                        continue;
                    if (s == lastSegment && room.id == lastRoom)
                        return;
                    lastSegment = s;
                    lastRoom = room.id;
                    if (roomsEntered.Add(((long)s << 32) | (uint)room.id))
                        FlowLog.Write(kTold + "in segment " + s + ", room " + room.id);
                    return;
                }
            }
        }

        // The tile codes of a place's cell and of its four neighbours, for a stuck walk's line.
        static string Around(Vector3 at)
        {
            Dictionary<long, byte> cells = Cells();
            int x = Mathf.FloorToInt(at.x / RoomGrid.CellSize), z = Mathf.FloorToInt(at.z / RoomGrid.CellSize);
            string told = "cell (" + x + ", " + z + ")";
            for (int side = -1; side < 4; ++side)
            {
                byte code;
                long key = side < 0 ? Key(x, z) : Key(x + kDx[side], z + kDz[side]);
                told += " " + (cells.TryGetValue(key, out code) ? code.ToString() : "-");
            }
            return told;
        }

        static bool Holds(LevelSegment segment, RoomGrid room, int x, int z)
        {
            return room != null && room.IsBuilt && x >= segment.offsetX + room.minX && x <= segment.offsetX + room.maxX &&
                   z >= segment.offsetZ + room.minZ && z <= segment.offsetZ + room.maxZ;
        }

        static int Built(LevelSegment segment)
        {
            int count = 0;
            foreach (RoomGrid room in segment.rooms)
                if (room != null && room.root != null)
                    ++count;
            return count;
        }

        static int Tiles(LevelSegment segment)
        {
            int count = 0;
            foreach (RoomGrid room in segment.rooms)
                if (room != null && room.root != null)
                    count += room.root.transform.childCount;
            return count;
        }

        // The ways out of a cell, by SegmentSide: +x, -z, -x, +z.
        static readonly int[] kDx = { 1, 0, -1, 0 };
        static readonly int[] kDz = { 0, -1, 0, 1 };
        // The walls of each tile code, a bit per SegmentSide.
        static readonly int[] kWalls = { 0, 8, 1 | 8, 1, 1 | 2, 2, 4 | 2, 4, 4 | 8 };

        static long Key(int x, int z)
        {
            return ((long)x << 32) | (uint)z;
        }

        static Vector3 Centre(int x, int z, float y)
        {
            return new Vector3((x + 0.5f) * RoomGrid.CellSize, y, (z + 0.5f) * RoomGrid.CellSize);
        }

        // The tile codes of the rooms standing in the scene, by chain tile.
        static Dictionary<long, byte> Cells()
        {
            var cells = new Dictionary<long, byte>();
            SegmentChain chain = SegmentChain.Instance;
            for (int s = 0; s < chain.segmentCount; ++s)
            {
                LevelSegment segment = chain.GetSegment(s);
                if (segment == null || segment.root == null)
                    continue;
                foreach (RoomGrid room in segment.rooms)
                    if (room != null && room.root != null)
                        AddRoom(cells, segment, room);
            }
            return cells;
        }

        static void AddRoom(Dictionary<long, byte> cells, LevelSegment segment, RoomGrid room)
        {
            for (int i = 0; i < room.Width; ++i)
                for (int j = 0; j < room.Height; ++j)
                {
                    long key = Key(segment.offsetX + room.minX + i, segment.offsetZ + room.minZ + j);
                    if (!cells.ContainsKey(key))
                        cells.Add(key, room.GetCell(i, j));
                }
        }

        static bool Open(Dictionary<long, byte> cells, int x, int z, int side)
        {
            byte here, there;
            if (!cells.TryGetValue(Key(x, z), out here) || !cells.TryGetValue(Key(x + kDx[side], z + kDz[side]), out there))
                return false;
            return (kWalls[here] & (1 << side)) == 0 && (kWalls[there] & (1 << ((side + 2) % 4))) == 0;
        }

        // The first cell of the first segment's exit room open towards the second segment's entry
        // room, at its centre.
        static bool DoorCell(LevelSegment first, LevelSegment second, out Vector3 door)
        {
            door = Vector3.zero;
            if (first == null || second == null || first.exitRoom == null || second.entryRoom == null)
                return false;
            var cells = new Dictionary<long, byte>();
            AddRoom(cells, first, first.exitRoom);
            AddRoom(cells, second, second.entryRoom);
            int side = (int)first.exitSide;
            RoomGrid exit = first.exitRoom;
            var open = new List<Vector3>();
            for (int i = 0; i < exit.Width; ++i)
                for (int j = 0; j < exit.Height; ++j)
                {
                    int x = first.offsetX + exit.minX + i, z = first.offsetZ + exit.minZ + j;
                    if (Open(cells, x, z, side) && !Inside(first, exit, x + kDx[side], z + kDz[side]))
                        open.Add(Centre(x, z, 0f));
                }
            if (open.Count == 0)
                return false;
            door = open[open.Count / 2];
            return true;
        }

        static bool Inside(LevelSegment segment, RoomGrid room, int x, int z)
        {
            return Holds(segment, room, x, z);
        }

        // From tile to tile over the standing rooms' cells, as their walls let a body through; the
        // straight walk when no such way is found.
        protected override Vector3[] Way(Vector3 from, Vector3 to)
        {
            if (doorGoal != null && !secondSeen)
                to = door;
            Dictionary<long, byte> cells = Cells();
            int fx = Mathf.FloorToInt(from.x / RoomGrid.CellSize), fz = Mathf.FloorToInt(from.z / RoomGrid.CellSize);
            int tx = Mathf.FloorToInt(to.x / RoomGrid.CellSize), tz = Mathf.FloorToInt(to.z / RoomGrid.CellSize);
            var came = new Dictionary<long, long>();
            var queue = new Queue<long>();
            long start = Key(fx, fz), goal = Key(tx, tz);
            if (!cells.ContainsKey(start) || !cells.ContainsKey(goal))
                return base.Way(from, to);
            came[start] = start;
            queue.Enqueue(start);
            while (queue.Count > 0 && !came.ContainsKey(goal))
            {
                long at = queue.Dequeue();
                int x = (int)(at >> 32), z = (int)(uint)at;
                for (int side = 0; side < 4; ++side)
                {
                    long next = Key(x + kDx[side], z + kDz[side]);
                    if (came.ContainsKey(next) || !Open(cells, x, z, side))
                        continue;
                    came[next] = at;
                    queue.Enqueue(next);
                }
            }
            if (!came.ContainsKey(goal))
            {
                FlowLog.Write(kTold + "no way over the tiles from " + from + " to " + to);
                return base.Way(from, to);
            }
            var way = new List<Vector3>();
            for (long at = came[goal]; at != start; at = came[at])
                way.Add(Centre((int)(at >> 32), (int)(uint)at, from.y));
            way.Reverse();
            way.Add(to);
            return way.ToArray();
        }
    }
}
