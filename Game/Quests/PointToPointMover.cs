using TarneEngine;

namespace TarneGame
{
    // An effect flying from `From` toward `To`, the direction taken from the two transforms at every
    // move. It starts at `From` facing `To`, and goes at once when either end is gone.
    public abstract class PointToPointMover : MonoBehaviour
    {
        public const float kArrival = 1f;

        public Transform From;
        public Transform To;
        public float Speed;

        void Start()
        {
            if (EndGone())
                return;
            transform.position = From.position;
            transform.up = To.position - From.position;
        }

        // Destroys the object when either end is gone.
        protected bool EndGone()
        {
            if (From != null && To != null)
                return false;
            Destroy(gameObject);
            return true;
        }

        // Flies `seconds` toward `To`; true when that ends the flight: within 1.0 of `To`, or carried
        // past it, so a fast flight that overshoots does not go on for ever. A flight whose distance
        // left is not a number ends too.
        protected bool Fly(float seconds)
        {
            Vector3 direction = (To.position - From.position).normalized;
            transform.Translate(direction * Speed * seconds, Space.World);
            Vector3 left = To.position - transform.position;
            return !(left.magnitude >= kArrival && Vector3.Dot(left, direction) >= 0f);
        }
    }
}
