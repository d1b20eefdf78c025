using TarneEngine;

namespace TarneGame
{
    // A decorative object's small random drift: an offset of a few steps picked and added once as
    // it starts, so that a decoration stands a little off its authored place. Added every frame it
    // would carry the object away for good.
    public class RandomDrift : MonoBehaviour
    {
        public int range = 6;
        public float step = 0.01f;
        public float driftX;
        public float driftZ;

        void Start()
        {
            PickDrift();
            ApplyDrift();
        }

        public void PickDrift()
        {
            driftX = Random.Range(-range, range) * step;
            driftZ = Random.Range(-range, range) * step;
        }

        public void ApplyDrift()
        {
            transform.position += new Vector3(driftX, 0f, driftZ);
        }
    }
}
