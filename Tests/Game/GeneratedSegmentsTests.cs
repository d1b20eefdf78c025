using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A generated chain's first segment built in the scene from the content's tile prefabs.
    public static class GeneratedSegmentsTests
    {
        public static void TheFirstSegmentIsBuiltWithTheStartInItsEntryRoom()
        {
            HostClock.WarmUp();
            for (int code = 0; code < TileCodes.Count; ++code)
                Assert.True(TilePrefabs.Instance.GetPrefab((byte)code) != null, "tile " + code + " loads");
            var chain = new SegmentChain();
            chain.Build();
            GameObject marker = chain.Start();
            var made = new List<GameObject> { marker };
            try
            {
                LevelSegment first = chain.GetSegment(0);
                Assert.True(first.root != null && first.root.GetComponent<SegmentTrigger>() == first.trigger, "the root with its trigger");
                Assert.True(first.trigger.segmentToBuild == chain.GetSegment(1) && chain.CurrentIndex == -1, "it builds segment 1 next");
                Assert.True(chain.GetSegment(1).root == null, "the others wait for the player");
                int cells = 0, rooms = 0;
                foreach (RoomGrid room in first.rooms)
                    if (room.IsBuilt)
                    {
                        cells += room.Width * room.Height;
                        ++rooms;
                        Assert.Equal(room.Width * room.Height, room.root.transform.childCount, "one tile a cell in room " + room.id);
                    }
                Assert.Equal(rooms, first.root.transform.childCount, "one root a built room");
                Transform tile = first.rooms[0].root.transform.GetChild(0);
                Assert.Near(RoomGrid.CellPosition(0, 0), tile.localPosition, 1e-5f, "cell (0, 0) at its centre");
                RoomGrid entry = first.EntryRoom;
                Vector3 at = marker.transform.position / RoomGrid.CellSize;
                Assert.True(at.x >= entry.minX && at.x <= entry.maxX + 1 && at.z >= entry.minZ && at.z <= entry.maxZ + 1,
                    "the start marker in the entry room: " + marker.transform.position);
                Assert.True(marker.tag == GameLiterals.Tags.HeroStart, "tagged as the hero's start");
            }
            finally
            {
                foreach (GameObject each in GameObject.FindGameObjectsWithTag(GameLiterals.Tags.HeroStart))
                    made.Add(each);
                made.Add(chain.GetSegment(0).root);
                foreach (GameObject each in made)
                    if (each != null)
                        Object.DestroyImmediate(each);
            }
        }

        // Walking in and back along the chain: each entry leaves the segment entered and its two
        // neighbours standing, so a segment dropped behind her is built again when she turns back,
        // also after the chain's first and last; an entry while the last one still builds stops it.
        public static void WalkingBackBuildsTheDroppedSegmentsAgain()
        {
            HostClock.WarmUp();
            SegmentChain chain = SegmentChain.Instance;
            chain.Build();
            var made = new List<GameObject> { chain.Start() };
            try
            {
                int last = SegmentChain.Count - 1;
                // Negative: enter that segment while the previous entry is still building.
                int[] walk = { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, -4, 3, 4, 5, 6, 7, 8, 9, 8, 9 };
                foreach (int step in walk)
                {
                    int at = step < 0 ? -step : step;
                    SegmentTrigger trigger = chain.GetSegment(at).trigger;
                    Assert.True(trigger != null, "segment " + at + " stands to be entered");
                    trigger.Enter();
                    if (step < 0)
                    {
                        HostClock.Frames(5, 0.02f);
                        Assert.True(trigger.busy, "segment " + at + " still building " + trigger.segmentToBuild.index);
                        LevelSegment partial = trigger.segmentToBuild;
                        SegmentTrigger back = chain.GetSegment(at - 1).trigger;
                        back.Enter();
                        Settle(back);
                        Assert.True(!trigger.busy && partial.root == null, "going back stopped and dropped the build of " + partial.index);
                        at = at - 1;
                    }
                    else
                        Settle(trigger);
                    Assert.Equal(at, chain.CurrentIndex, "current after entering " + at);
                    for (int i = 0; i <= last; ++i)
                    {
                        LevelSegment segment = chain.GetSegment(i);
                        bool near = i >= at - 1 && i <= at + 1;
                        Assert.True((segment.root != null) == near, "in " + at + ": segment " + i + (near ? " stands" : " dropped"));
                        if (near)
                            Assert.Equal(Cells(segment), Tiles(segment), "in " + at + ": segment " + i + " whole");
                    }
                }
            }
            finally
            {
                foreach (GameObject each in GameObject.FindGameObjectsWithTag(GameLiterals.Tags.HeroStart))
                    made.Add(each);
                for (int i = 0; i < SegmentChain.Count; ++i)
                    made.Add(chain.GetSegment(i).root);
                foreach (GameObject each in made)
                    if (each != null)
                        Object.DestroyImmediate(each);
            }
        }

        static void Settle(SegmentTrigger trigger)
        {
            for (int f = 0; f < 5000 && trigger.busy; ++f)
                HostClock.Frames(1, 0.02f);
            HostClock.Frames(1, 0.02f);
            Assert.True(!trigger.busy, "the entry of segment " + trigger.segmentIndex + " done");
        }

        static int Cells(LevelSegment segment)
        {
            int count = 0;
            foreach (RoomGrid room in segment.rooms)
                if (room.IsBuilt)
                    count += room.Width * room.Height;
            return count;
        }

        static int Tiles(LevelSegment segment)
        {
            int count = 0;
            foreach (RoomGrid room in segment.rooms)
                if (room.IsBuilt && room.root != null)
                    count += room.root.transform.childCount;
            return count;
        }
    }
}
