using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The catacomb leg in the generated level (setting demo.catacomb 1): the hero walks by the
    // thumbs from her start through each segment's rooms, door to door, to the door of its exit
    // room into the next, waits there until the segment's trigger has built the next one (the
    // first time photographed, Catacomb-door.png), walks through the door into its entry room,
    // whose trigger builds the one after, and so on to the chain's last segment, where she walks
    // to the way out and says yes to its question (HubDemoWalk). The way goes from tile to tile
    // over the rooms' cells as their walls allow; each room entered is a flow line. Once in the
    // third segment she walks back into the second, whose trigger builds the first again (dropped
    // when she entered the third), waits for it, and walks on.
    public sealed class CatacombDemoStep : HubDemoWalk
    {
        public const string Level = "Catacomb";
        const string kTold = "catacomb: ";
        // Metres from the door cell's centre at which she stands at the door.
        const float kDoorReach = 0.6f;

        // Set once the walk to the way out begins: the hub's walk in does not come again.
        public static bool Left;

        // The segment she walks in, and where its walk goes: to its door into the next, or, once
        // that one stands built, through the door into its entry room.
        int segmentIndex;
        bool intoNext, waiting, done, stuckTold;
        // The walk back: 0 not yet, 1 walking to the previous segment's door, 2 waiting there for
        // the segment before it, 3 done.
        int backWalk;
        const int kBackAt = 2;
        GameObject goal;
        Vector3 goalAt;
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
            get
            {
                if (done)
                    return kTold + "walking to the way out";
                if (backWalk == 1 || backWalk == 2)
                    return kTold + "walking back into segment " + (segmentIndex - 1);
                return intoNext ? kTold + "walking through the door into segment " + (segmentIndex + 1)
                                : kTold + "walking to segment " + segmentIndex + "'s door into segment " + (segmentIndex + 1);
            }
        }

        protected override GameObject Target()
        {
            if (done)
            {
                // Out of the first segment the way back at the start is gone with it.
                Left = true;
                return GameObject.Find(segmentIndex == 0 ? GameLiterals.Segments.ReturnPortal : GameLiterals.Segments.EndPortal);
            }
            if (goal == null)
                Plan();
            return goal;
        }

        // The next goal: the door cell of this segment's exit room, or the entry room's middle of
        // the next; none at the chain's end or where a segment has no door on.
        void Plan()
        {
            SegmentChain chain = SegmentChain.Instance;
            LevelSegment here = chain.GetSegment(segmentIndex), next = chain.GetSegment(segmentIndex + 1);
            Vector3 door;
            if (next == null)
            {
                FlowLog.Write(kTold + "in the chain's last segment, " + roomsEntered.Count + " rooms walked through");
                done = true;
                return;
            }
            if (!DoorCell(here, next, out door))
            {
                // Only the first segment keeps a way out (its start); a later one is a dead end.
                FlowLog.Write(kTold + (segmentIndex == 0 ? "" : "failed: ") + "segment " + segmentIndex + " has no door into the next");
                done = true;
                return;
            }
            if (backWalk == 1)
            {
                LevelSegment back = chain.GetSegment(segmentIndex - 1);
                if (!DoorCell(back, here, out door))
                {
                    FlowLog.Write(kTold + "failed: segment " + back.index + " has no door back");
                    backWalk = 3;
                    Plan();
                    return;
                }
                goal = back.exitRoom.root;
                goalAt = door;
                FlowLog.Write(kTold + "walking back to segment " + back.index + "'s door, segment " + (back.index - 1) + " dropped: " +
                              (chain.GetSegment(back.index - 1).root == null));
            }
            else if (!intoNext)
            {
                goal = here.exitRoom.root;
                goalAt = door;
                FlowLog.Write(kTold + "segment " + segmentIndex + " has " + Built(here) + " rooms, its door into segment " + (segmentIndex + 1) + " at " + door);
            }
            else
            {
                RoomGrid entry = next.entryRoom;
                goal = entry.root;
                goalAt = Centre(next.offsetX + entry.minX + entry.Width / 2, next.offsetZ + entry.minZ + entry.Height / 2, 0f);
            }
        }

        protected override float Reach(GameObject target)
        {
            return target == goal ? kDoorReach * 0.5f : base.Reach(target);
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
            }
            if (done || goal == null)
                return false;
            SegmentChain chain = SegmentChain.Instance;
            LevelSegment here = chain.GetSegment(segmentIndex), next = chain.GetSegment(segmentIndex + 1);
            if (backWalk == 2)
            {
                // Walking back in, the previous segment's trigger builds the one behind it again and
                // drops the one ahead of her.
                LevelSegment back = chain.GetSegment(segmentIndex - 1), behind = chain.GetSegment(segmentIndex - 2);
                if (behind.root == null || back.trigger == null || back.trigger.busy)
                    return true;
                FlowLog.Write(kTold + "segment " + behind.index + " built again by segment " + back.index + "'s trigger on the walk back: " +
                              Tiles(behind) + " tiles in " + Built(behind) + " rooms, segment " + next.index + " dropped: " + (next.root == null));
                backWalk = 3;
                goal = null;
                return false;
            }
            if (!waiting)
            {
                if (StickWalk.Flat(hero.Position - goalAt).magnitude > kDoorReach)
                {
                    if (walking && !Thumbs.Walking && Thumbs.Stuck && !stuckTold)
                    {
                        stuckTold = true;
                        FlowLog.Write(kTold + "failed: stuck at " + hero.Position + " on the way to " + goalAt + ", " + Around(hero.Position));
                    }
                    return false;
                }
                Thumbs.Stop();
                if (backWalk == 1)
                {
                    backWalk = 2;
                    FlowLog.Write(kTold + "back in segment " + (segmentIndex - 1) + " at " + hero.Position);
                    return true;
                }
                if (intoNext)
                {
                    FlowLog.Write(kTold + "in segment " + (segmentIndex + 1) + "'s entry room at " + hero.Position);
                    ++segmentIndex;
                    intoNext = false;
                    goal = null;
                    if (segmentIndex == kBackAt && backWalk == 0)
                        backWalk = 1;
                    return false;
                }
                waiting = true;
                FlowLog.Write(kTold + "at segment " + segmentIndex + "'s door into segment " + (segmentIndex + 1) + ", " + roomsEntered.Count + " rooms walked through");
            }
            // This segment's trigger builds the next a tile a frame once she is in it.
            if (next.root == null || here.trigger == null || here.trigger.busy)
                return true;
            FlowLog.Write(kTold + "segment " + (segmentIndex + 1) + " built by segment " + segmentIndex + "'s trigger: " + Tiles(next) + " tiles in " + Built(next) + " rooms");
            if (segmentIndex == 0)
                shotAt = Time.time + 1f;
            waiting = false;
            intoNext = true;
            goal = null;
            return shotAt >= 0f;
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
            if (goal != null && !done)
                to = goalAt;
            Dictionary<long, byte> cells = Cells();
            int fx = Mathf.FloorToInt(from.x / RoomGrid.CellSize), fz = Mathf.FloorToInt(from.z / RoomGrid.CellSize);
            int tx = Mathf.FloorToInt(to.x / RoomGrid.CellSize), tz = Mathf.FloorToInt(to.z / RoomGrid.CellSize);
            var came = new Dictionary<long, long>();
            var queue = new Queue<long>();
            long start = Key(fx, fz), end = Key(tx, tz);
            if (!cells.ContainsKey(start) || !cells.ContainsKey(end))
                return base.Way(from, to);
            came[start] = start;
            queue.Enqueue(start);
            while (queue.Count > 0 && !came.ContainsKey(end))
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
            if (!came.ContainsKey(end))
            {
                FlowLog.Write(kTold + "no way over the tiles from " + from + " to " + to);
                return base.Way(from, to);
            }
            var way = new List<Vector3>();
            for (long at = came[end]; at != start; at = came[at])
                way.Add(Centre((int)(at >> 32), (int)(uint)at, from.y));
            way.Reverse();
            way.Add(to);
            return way.ToArray();
        }
    }
}
