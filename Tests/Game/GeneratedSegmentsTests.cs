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
    }
}
