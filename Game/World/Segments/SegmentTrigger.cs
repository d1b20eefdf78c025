using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // On a segment's root: when the player walks in, builds the next segment of the chain one tile
    // per frame (one instantiation a frame) and drops the content left two segments behind.
    public class SegmentTrigger : MonoBehaviour
    {
        // The content that goes when the player enters this segment.
        public GameObject previousContent;
        public LevelSegment segmentToBuild;
        public int segmentIndex;
        public bool buildEnabled = true;
        public bool busy;

        static SegmentTrigger sBuilding;

        void OnTriggerEnter(Collider other)
        {
            if (other == null || other.gameObject.layer != LayerNumbers.playerBodyLayer)
                return;
            if (busy || segmentToBuild == null || segmentToBuild.Root != null)
                return;
            StartCoroutine(BuildNext());
        }

        IEnumerator BuildNext()
        {
            busy = true;
            if (sBuilding != null && sBuilding != this)
                sBuilding.buildEnabled = false;
            sBuilding = this;
            if (previousContent != null)
                Destroy(previousContent);
            previousContent = null;
            yield return null;
            LevelSegment segment = segmentToBuild;
            SegmentChain chain = SegmentChain.Instance;
            chain.CurrentIndex = segmentIndex;
            segment.CreateRoot();
            segment.Trigger.segmentToBuild = chain.GetSegment(segment.index + 1);
            LevelSegment here = chain.GetSegment(segmentIndex);
            segment.Trigger.previousContent = here == null ? null : here.Root;
            Debug.Log(GameLiterals.Segments.Log + "building segment " + segment.index);
            foreach (RoomGrid room in segment.rooms)
            {
                if (room == null || !room.IsBuilt)
                    continue;
                segment.PlaceRoom(room);
                for (int i = 0; i < room.Width && buildEnabled; ++i)
                    for (int j = 0; j < room.Height && buildEnabled; ++j)
                    {
                        room.BuildCell(i, j);
                        yield return null;
                    }
            }
            buildEnabled = true;
            busy = false;
            if (sBuilding == this)
                sBuilding = null;
        }
    }
}
