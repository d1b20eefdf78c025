using TarneEngine;

namespace TarneGame
{
    // A decorative object's small random drift: an offset of a few steps picked once, added each
    // frame.
    public class RandomDrift : MonoBehaviour
    {
        public int range = 6;
        public float step = 0.01f;
        public float driftX;
        public float driftZ;

        void Start()
        {
            PickDrift();
        }

        public void PickDrift()
        {
            driftX = Random.Range(-range, range) * step;
            driftZ = Random.Range(-range, range) * step;
        }

        void Update()
        {
            ApplyDrift();
        }

        public void ApplyDrift()
        {
            transform.position += new Vector3(driftX, 0f, driftZ);
        }
    }
}
