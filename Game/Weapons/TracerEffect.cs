using TarneEngine;

namespace TarneGame
{
    // A tracer streak from StartPoint to EndPoint: its model 49 units long at scale 1, it grows
    // along its length at 8 units of scale a second until it spans the distance (scale Length / 49),
    // then fades out over FadeTime and deactivates, so that its pool gets it back. The spawner re-arms it on every spawn, since Start runs once per component.
    public class TracerEffect : MonoBehaviour
    {
        const float kGrowRate = 8f;
        const float kLengthPerScale = 49f;

        public Vector3 StartPoint;
        public Vector3 EndPoint;
        public float Length;
        public bool Growing = true;
        public float FadeStart;
        public float FadeTime = 0.5f;

        // A streak from the pool between two points, or nothing when the pool has none free.
        public static TracerEffect SpawnFrom(ObjectPool pool, Vector3 from, Vector3 to)
        {
            GameObject o = pool == null ? null : pool.SpawnIdle(from, to - from, Quaternion.identity);
            TracerEffect tracer = o == null ? null : o.GetComponent<TracerEffect>();
            if (tracer != null)
                tracer.Arm(from, to);
            return tracer;
        }

        // Placed at the start, facing the end, at the start of its growth.
        public void Arm(Vector3 from, Vector3 to)
        {
            StartPoint = from;
            EndPoint = to;
            Growing = true;
            transform.position = from;
            if (to != from)
                transform.rotation = Quaternion.LookRotation(to - from);
            Vector3 s = transform.localScale;
            transform.localScale = new Vector3(s.x, s.y, 0.01f);
            Length = (to - from).magnitude;
            SetAlpha(1f);
        }

        void Start()
        {
            Arm(StartPoint, EndPoint);
        }

        void Update()
        {
            float limit = Length / kLengthPerScale;
            Vector3 s = transform.localScale;
            if (Growing && s.z > limit)
            {
                Growing = false;
                FadeStart = Time.time;
            }
            if (Growing)
            {
                transform.localScale = new Vector3(s.x, s.y, s.z + kGrowRate * Time.deltaTime);
                return;
            }
            float t = (Time.time - FadeStart) / FadeTime;
            SetAlpha(1f - t * t);
            if (Time.time - FadeStart > FadeTime)
                gameObject.SetActive(false);
        }

        void SetAlpha(float alpha)
        {
            var r = (Renderer)GetComponentInChildren(typeof(Renderer));
            if (r == null)
                return;
            Material m = r.material;
            Color c = m.GetColor(GameLiterals.Weapons.TintProperty);
            c.a = alpha;
            m.SetColor(GameLiterals.Weapons.TintProperty, c);
        }
    }
}
