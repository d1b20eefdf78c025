using TarneEngine;

namespace TarneGame
{
    // Carries a remote figure along the poses the server relayed for it: the newest 50 samples,
    // newest first, played back an interpolation delay behind the server clock so that the figure
    // always lies between two samples it has.
    public class NetworkMotionFollower
    {
        public const int Capacity = 50;
        // Between these distances the figure's own walk is left to close the gap; nearer it is
        // snapped quietly, farther it has fallen too far behind to walk there.
        const float WalkingGapMin = 1f;
        const float WalkingGapMax = 5f;

        public PoseSample[] samples = new PoseSample[Capacity];
        public Transform movedTransform;
        public Player owner;
        // How long past the newest sample the figure may be carried on, seconds; 0 stops figures
        // at their newest sample.
        public float extrapolationLimit;
        public int count;
        // The follower mode the last queued move asked for.
        public int mode;

        public NetworkMotionFollower(Player owner)
        {
            this.owner = owner;
        }

        public Transform Transform
        {
            get { return movedTransform; }
            set { movedTransform = value; }
        }

        public int Count { get { return count; } }

        public void Push(PoseSample sample)
        {
            for (int i = Capacity - 1; i > 0; --i)
                samples[i] = samples[i - 1];
            samples[0] = sample;
            if (count < Capacity)
                ++count;
        }

        public void Update()
        {
            NetworkSession session = NetworkSession.Instance;
            Update(session.GetServerTimeMs(), session.interpolationDelayMs, Time.deltaTime);
        }

        // One frame at server time nowMs, showing the pose of nowMs - delayMs.
        public void Update(int nowMs, int delayMs, float deltaTime)
        {
            PlayerControl motion = Motion();
            if (motion != null)
                motion.moveInput = new Vector3(1f, 0f, 1f);
            if (count == 0 || movedTransform == null)
                return;
            int playback = nowMs - delayMs;
            PoseSample newest = samples[0];
            if (newest.stamp > playback)
                Interpolate(playback, motion);
            else
                Extrapolate(nowMs, deltaTime, motion);
        }

        void Interpolate(int playback, PlayerControl motion)
        {
            int i = 0;
            while (i < count - 1 && samples[i].stamp > playback)
                ++i;
            PoseSample newer = samples[i > 0 ? i - 1 : 0];
            PoseSample older = samples[i];
            float span = newer.stamp - older.stamp;
            float t = span > 0.0001f ? (playback - older.stamp) / span : 0f;
            Vector3 target = Vector3.Lerp(older.position, newer.position, t);

            Vector3 position = movedTransform.position;
            Vector3 correction = Vector3.zero;
            float gap = Vector3.Distance(position, target);
            if (gap <= WalkingGapMin || gap >= WalkingGapMax)
            {
                correction = target - position;
                movedTransform.position = target;
            }
            // No correction (a figure left to walk, or one already on its target) is zero in any
            // frame: only a real one crosses into the engine to be turned into the figure's axes.
            // Exact zeros, not Vector3's ==, which calls a short correction none.
            if (motion != null)
            {
                bool none = correction.x == 0f && correction.y == 0f && correction.z == 0f;
                motion.moveDirection = DirectionCode(none ? correction : movedTransform.InverseTransformDirection(correction));
            }
            TurnTo(Mathf.LerpAngle(older.yaw, newer.yaw, t));
        }

        void Extrapolate(int nowMs, float deltaTime, PlayerControl motion)
        {
            PoseSample newest = samples[0];
            float age = (nowMs - newest.stamp) / 1000f;
            if (age < extrapolationLimit && count > 1)
            {
                PoseSample second = samples[1];
                Vector3 direction = newest.position - second.position;
                float distance = direction.magnitude;
                float seconds = (newest.stamp - second.stamp) / 1000f;
                if (Mathf.Approximately(distance, 0f) || Mathf.Approximately(seconds, 0f))
                {
                    movedTransform.position = newest.position;
                }
                else
                {
                    float speed = distance / seconds;
                    Vector3 carried = newest.position + direction.normalized * age * speed;
                    movedTransform.position = Vector3.Lerp(movedTransform.position, carried, deltaTime * speed);
                }
            }
            else
            {
                movedTransform.position = newest.position;
                if (motion != null)
                    motion.moveInput = Vector3.zero;
            }
            TurnTo(newest.yaw);
        }

        // The walking direction of a local-space correction: the larger ground axis decides.
        public static int DirectionCode(Vector3 local)
        {
            if (Mathf.Abs(local.x) > Mathf.Abs(local.z))
                return local.x > 0f ? MoveDirection.Right : MoveDirection.Left;
            return local.z > 0f ? MoveDirection.Forward : MoveDirection.Back;
        }

        void TurnTo(float yaw)
        {
            Vector3 angles = movedTransform.eulerAngles;
            movedTransform.rotation = Quaternion.Euler(angles.x, yaw, angles.z);
        }

        PlayerControl Motion()
        {
            return owner != null && owner.controller != null ? owner.controller.command : null;
        }
    }
}
