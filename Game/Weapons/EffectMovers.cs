using TarneEngine;

namespace TarneGame
{
    // Moves a bolt from its start to its end in steps of at least 0.03 s and deactivates it on
    // arrival; a step that reaches or passes the end stops there and arrives, however long the frame.
    public class BoltMover : MonoBehaviour
    {
        const float kStep = 0.03f;

        public Vector3 StartPoint;
        public Vector3 EndPoint;
        // Units per second.
        public float Speed;
        public float StartTime;
        public float StepTimer;
        // 0.05 x Speed as it was at Start.
        public float ArriveDistance;

        void Start()
        {
            StartTime = Time.time;
            if (EffectMotion.VersusPlay)
                Speed *= 2f;
            ArriveDistance = 0.05f * Speed;
        }

        void Update()
        {
            StepTimer += Time.deltaTime;
            if (StepTimer < kStep)
                return;
            if (EffectMotion.Step(transform, StartPoint, EndPoint, Speed * StepTimer, ArriveDistance))
                gameObject.active = false;
            StepTimer = 0f;
        }
    }

    // The same movement every frame while Moving is set.
    public class StraightMover : MonoBehaviour
    {
        public Vector3 StartPoint;
        public Vector3 EndPoint;
        public float Speed;
        public bool Moving;
        public float StartTime;
        public float ArriveDistance;

        void Start()
        {
            StartTime = Time.time;
            if (EffectMotion.VersusPlay)
                Speed *= 2f;
            ArriveDistance = 0.05f * Speed;
        }

        void Update()
        {
            if (!Moving)
                return;
            if (EffectMotion.Step(transform, StartPoint, EndPoint, Speed * Time.deltaTime, ArriveDistance))
            {
                Moving = false;
                gameObject.SetActive(false);
            }
        }
    }

    // Swings the local scale between two bounds of its x at a constant rate.
    public class PulseScale : MonoBehaviour
    {
        public float MinScale = 1000f;
        public float MaxScale = 4000f;
        // Scale change per second.
        public float Rate = 0.1f;
        public bool Growing;

        void Start()
        {
            Growing = true;
        }

        void Update()
        {
            Growing = EffectMotion.Pulse(transform, Vector3.one, MinScale, MaxScale, Rate, Growing);
        }
    }

    // The same swing on the x axis alone.
    public class PulseWidth : MonoBehaviour
    {
        public float MinScale = 0.03f;
        public float MaxScale = 0.06f;
        public float Rate = 0.1f;
        public bool Growing;

        void Start()
        {
        }

        void Update()
        {
            Growing = EffectMotion.Pulse(transform, new Vector3(1f, 0f, 0f), MinScale, MaxScale, Rate, Growing);
        }
    }

    // The movers' shared steps.
    public static class EffectMotion
    {
        public static bool VersusPlay
        {
            get
            {
                NetSessionState s = GameApp.Instance.netSession;
                return s.IsOnline() && s.IsVersusMode();
            }
        }

        // Moves distance along start to end; true when it arrived: within arrive of the end, or the
        // step reached or passed it (then it stands at the end).
        public static bool Step(Transform t, Vector3 start, Vector3 end, float distance, float arrive)
        {
            Vector3 dir = (end - start).normalized;
            Vector3 at = t.position;
            float ahead = Vector3.Dot(end - at, dir);
            if (distance >= ahead)
            {
                t.position = end;
                return true;
            }
            t.Translate(dir * distance, Space.World);
            return (t.position - end).magnitude < arrive;
        }

        // The next direction of the swing; a bound reached turns it without changing the scale.
        public static bool Pulse(Transform t, Vector3 axis, float min, float max, float rate, bool growing)
        {
            Vector3 s = t.localScale;
            if (growing)
            {
                if (s.x >= max)
                    return false;
                t.localScale = s + axis * Time.deltaTime * rate;
                return true;
            }
            if (s.x <= min)
                return true;
            t.localScale = s - axis * Time.deltaTime * rate;
            return false;
        }
    }
}
