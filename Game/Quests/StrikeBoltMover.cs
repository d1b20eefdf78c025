using TarneEngine;

namespace TarneGame
{
    // A visual bolt from `From` to `To`, stepped at most once per 0.03 s so it covers the same
    // distance a second at any frame rate.
    public class StrikeBoltMover : PointToPointMover
    {
        public const float kStep = 0.03f;

        public float Pending;

        void Update()
        {
            Pending += Time.deltaTime;
            if (Pending < kStep)
                return;
            if (EndGone())
                return;
            if (Fly(Pending))
                Destroy(gameObject);
            Pending = 0f;
        }
    }
}
