using TarneEngine;

namespace TarneGame
{
    // Glides from `pointA` toward `pointB` over two seconds, fading in over the first and out over
    // the second, and starts again; it snaps back within 2 units of `pointB`, so points less than
    // 2 apart keep it at `pointA`.
    public class PathMarker : MonoBehaviour
    {
        const float kCycle = 2f;
        const float kSnap = 2f;

        public string colorProperty = GameLiterals.SceneEffects.ColorProperty;
        public Vector3 pointA;
        public Vector3 pointB;
        public float phase;
        public float alpha;

        void Start()
        {
            transform.position = pointA;
        }

        // 0 at phases 0 and 2, 1 from 5/6 to 7/6.
        public static float AlphaAt(float phase)
        {
            return Mathf.Min(1f, (1f - Mathf.Abs(1f - phase)) * 1.2f);
        }

        void Update()
        {
            phase += Time.deltaTime;
            if (phase > kCycle)
                phase -= kCycle;
            transform.position = Vector3.Lerp(pointA, pointB, phase * 0.5f);
            if (Vector3.Distance(transform.position, pointB) < kSnap)
                transform.position = pointA;
            alpha = AlphaAt(phase);
            Renderer own = renderer;
            if (own != null)
                own.material.SetColor(colorProperty, new Color(1f, 1f, 1f, alpha));
        }
    }
}
