using TarneEngine;

namespace TarneGame
{
    // An enemy shot's streak on a pooled tracer object: while active it travels from startPoint to
    // endPoint at speed and then hides itself, which gives the object back to its pool. The object
    // may also carry the weapons' own streak, which stays off while this one flies.
    public class EnemyTracer : MonoBehaviour
    {
        // The streak model's length per unit of z scale.
        const float kLengthPerScale = 49f;
        const float kStreakLength = 4f;
        const string kMissingLog = "enemy tracer: the tracer pool gave no object";

        public Vector3 startPoint;
        public Vector3 endPoint;
        public float speed = 100f;
        public bool active;
        public float travelled;

        // A streak from the pool's sixth-pool object at `from`, or null (logged) when the pool has
        // none; shared by every enemy kind that fires hit-scan shots.
        public static EnemyTracer Launch(ObjectPool pool, Vector3 from, Vector3 to, Vector3 direction, float speed)
        {
            GameObject o = pool == null ? null : pool.Spawn(from, direction, Quaternion.identity);
            EnemyTracer tracer = o == null ? null : o.GetComponent<EnemyTracer>();
            if (tracer == null)
            {
                Debug.Log(kMissingLog);
                return null;
            }
            tracer.Fly(from, to, speed);
            return tracer;
        }

        public static ObjectPool Pool(int index)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null || context.effectPools == null || index >= context.effectPools.Length)
                return null;
            return context.effectPools[index];
        }

        public void Fly(Vector3 from, Vector3 to, float speed)
        {
            startPoint = from;
            endPoint = to;
            this.speed = speed;
            travelled = 0f;
            active = true;
            var streak = GetComponent<TracerEffect>();
            if (streak != null)
                streak.enabled = false;
            transform.position = from;
            if (to != from)
                transform.rotation = Quaternion.LookRotation(to - from);
            Vector3 s = transform.localScale;
            transform.localScale = new Vector3(s.x, s.y, kStreakLength / kLengthPerScale);
        }

        public void Step(float dt)
        {
            if (!active)
                return;
            float length = (endPoint - startPoint).magnitude;
            travelled += speed * dt;
            if (travelled >= length)
            {
                Hide();
                return;
            }
            transform.position = startPoint + (endPoint - startPoint) * (travelled / length);
        }

        public void Hide()
        {
            active = false;
            var streak = GetComponent<TracerEffect>();
            if (streak != null)
                streak.enabled = true;
            gameObject.SetActive(false);
        }

        void Update()
        {
            Step(Time.deltaTime);
        }
    }
}
