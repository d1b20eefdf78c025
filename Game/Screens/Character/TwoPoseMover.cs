using TarneEngine;

namespace TarneGame
{
    // Moves a screen part between two local poses (position and Euler angles in degrees), at once
    // or easing a share of the remaining difference each frame. The angles ease component by
    // component as the engine reports them, so a turn never takes the short way round.
    public class TwoPoseMover : MonoBehaviour
    {
        public const int AtFirst = 0;
        public const int AtSecond = 1;
        public const int ToFirst = 2;
        public const int ToSecond = 3;
        // Closer than this (local units) the easing ends; the next frame snaps to the pose.
        public const float ArriveDistance = 2f;

        // The component whose transform is moved (the creation screen enables it with its
        // turntable); when unset, the first other behaviour on the mover's own object.
        public Behaviour target;
        public Vector3 firstPosition;
        public Vector3 firstEuler;
        public Vector3 secondPosition;
        public Vector3 secondEuler;
        // The share of the remaining difference covered per second.
        public float speed = 1f;
        public int initialState;
        public int state;

        void Start()
        {
            if (target == null)
            {
                foreach (Behaviour other in GetComponents<Behaviour>())
                {
                    if (other != this)
                    {
                        target = other;
                        break;
                    }
                }
            }
            if (target == null)
            {
                Destroy(this);
                return;
            }
            state = initialState;
        }

        public void GoToFirst(bool immediate)
        {
            state = immediate ? AtFirst : ToFirst;
        }

        public void GoToSecond(bool immediate)
        {
            state = immediate ? AtSecond : ToSecond;
        }

        public void Toggle(bool immediate)
        {
            if (state == AtFirst || state == ToFirst)
                GoToSecond(immediate);
            else
                GoToFirst(immediate);
        }

        void Update()
        {
            if (target == null)
                return;
            switch (state)
            {
                case AtFirst:
                    Snap(firstPosition, firstEuler);
                    break;
                case AtSecond:
                    Snap(secondPosition, secondEuler);
                    break;
                case ToFirst:
                    if (Ease(firstPosition, firstEuler))
                        state = AtFirst;
                    break;
                case ToSecond:
                    if (Ease(secondPosition, secondEuler))
                        state = AtSecond;
                    break;
            }
        }

        void Snap(Vector3 position, Vector3 euler)
        {
            target.transform.localPosition = position;
            target.transform.localEulerAngles = euler;
        }

        // Whether the step ended within the arrival distance.
        bool Ease(Vector3 position, Vector3 euler)
        {
            float step = speed * Time.deltaTime;
            Transform moved = target.transform;
            Vector3 at = moved.localPosition;
            at += (position - at) * step;
            moved.localPosition = at;
            Vector3 angles = moved.localEulerAngles;
            moved.localEulerAngles = angles + (euler - angles) * step;
            return Vector3.Distance(at, position) < ArriveDistance;
        }
    }
}
