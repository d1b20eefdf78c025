using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // On a segment's root: when the player walks in, drops the segment it was set to drop, builds
    // the one it was set to build, one tile per frame (one instantiation a frame), and points the
    // triggers on both sides onward, so that walking either way keeps the segment she is in and its
    // two neighbours standing, a destroyed one built again when she comes back to it.
    public class SegmentTrigger : MonoBehaviour
    {
        public LevelSegment segmentToDrop;
        public LevelSegment segmentToBuild;
        public int segmentIndex;
        public bool buildEnabled = true;
        public bool busy;

        void OnTriggerEnter(Collider other)
        {
            if (other == null || other.gameObject.layer != LayerNumbers.playerBodyLayer)
                return;
            Enter();
        }

        // A second entry while this trigger still builds is the same walk and starts nothing.
        public void Enter()
        {
            if (!busy)
                StartCoroutine(Stream());
        }

        IEnumerator Stream()
        {
            busy = true;
            SegmentChain chain = SegmentChain.Instance;
            if (segmentToDrop != null)
            {
                // A newer entry stops the older build at its next tile.
                LevelSegment current = chain.GetCurrentSegment();
                if (current != null && current.trigger != null && current.trigger != this && current.trigger.busy)
                    current.trigger.buildEnabled = false;
                if (segmentToDrop.Root != null)
                {
                    Destroy(segmentToDrop.Root);
                    yield return null;
                }
            }
            // Back in the segment she is in, nothing moves; at the chain's ends there is nothing to
            // build, but the neighbour's trigger is still pointed on so the way back rebuilds.
            if (buildEnabled && segmentIndex != chain.CurrentIndex)
            {
                LevelSegment segment = segmentToBuild, previous = chain.GetCurrentSegment();
                bool forward = segmentIndex > chain.CurrentIndex;
                bool build = segment != null && segment.Root == null;
                if (build)
                    segment.CreateRoot();
                if (segment != null && segment.Trigger != null)
                {
                    segment.Trigger.segmentToDrop = previous;
                    segment.Trigger.segmentToBuild = chain.GetSegment(forward ? segmentIndex + 2 : segmentIndex - 2);
                }
                if (previous != null && previous.trigger != null)
                {
                    previous.trigger.segmentToBuild = chain.GetSegment(forward ? segmentIndex - 2 : segmentIndex + 2);
                    previous.trigger.segmentToDrop = chain.GetSegment(forward ? segmentIndex + 1 : segmentIndex - 1);
                }
                chain.CurrentIndex = segmentIndex;
                if (build)
                {
                    Debug.Log(GameLiterals.Segments.Log + "building segment " + segment.index);
                    foreach (RoomGrid room in segment.rooms)
                    {
                        if (room == null || !room.IsBuilt || !buildEnabled)
                            continue;
                        segment.PlaceRoom(room);
                        for (int i = 0; i < room.Width && buildEnabled; ++i)
                            for (int j = 0; j < room.Height && buildEnabled; ++j)
                            {
                                room.BuildCell(i, j);
                                yield return null;
                            }
                    }
                }
            }
            buildEnabled = true;
            busy = false;
        }
    }
}
