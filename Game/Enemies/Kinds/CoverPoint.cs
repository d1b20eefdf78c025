using TarneEngine;

namespace TarneGame
{
    // A place a gunner takes cover at, on an object with the cover tag. The firing spot's forward
    // axis points where the gunner's foes are expected: the cover serves only while the target lies
    // less than 90 degrees off it. Kind 0 is a pillar (hide at the hidden spot, step to the firing
    // spot to fire); kind 1 a low wall whose line runs from the firing spot to the hidden spot.
    public class CoverPoint : MonoBehaviour
    {
        public GameObject firingSpot;
        public GameObject hiddenSpot;
        public int kind;
        // 1 mirrors the pillar clips and takes the gunner's other gun offset.
        public int side;
        public bool occupied;
        // Position of the object in the cover-tag search: identifies the cover in messages.
        public int index;
        // Kind 1: the spot drawn on the line.
        public Vector3 spot;

        public bool HasSpots { get { return firingSpot != null && hiddenSpot != null; } }

        // Strictly less than 90 degrees off the firing axis, flat.
        public bool Faces(Vector3 point)
        {
            Vector3 v = point - firingSpot.transform.position;
            v.y = 0f;
            return Vector3.Angle(firingSpot.transform.forward, v) < 90f;
        }
    }
}
