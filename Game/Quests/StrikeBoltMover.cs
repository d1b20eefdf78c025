using TarneEngine;

namespace TarneGame
{
    // A visual bolt from `From` to `To`, stepped at most once per 0.03 s so it covers the same
    // distance a second at any frame rate. The direction is taken from the two transforms at every
    // step. It goes once within 1.0 of `To` or once a step carries it past `To`, so a fast bolt that
    // overshoots does not fly on for ever.
    public class StrikeBoltMover : MonoBehaviour
    {
        public const float kStep = 0.03f;
        public const float kArrival = 1f;

        public Transform From;
        public Transform To;
        public float Speed;
        public float Pending;

        void Start()
        {
            if (From == null || To == null)
            {
                Destroy(gameObject);
                return;
            }
            transform.position = From.position;
            transform.up = To.position - From.position;
        }

        void Update()
        {
            Pending += Time.deltaTime;
            if (Pending < kStep)
                return;
            if (From == null || To == null)
            {
                Destroy(gameObject);
                return;
            }
            Vector3 direction = (To.position - From.position).normalized;
            transform.Translate(direction * Speed * Pending, Space.World);
            Vector3 left = To.position - transform.position;
            if (left.magnitude < kArrival || Vector3.Dot(left, direction) < 0f)
                Destroy(gameObject);
            Pending = 0f;
        }
    }
}
