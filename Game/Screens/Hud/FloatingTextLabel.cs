using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One pooled floating text over the world: scales with its distance from the camera so that
    // it keeps its size on screen, faces the camera, and returns to its pool (its object inactive)
    // once it has shown for more than 1.3 s.
    public class FloatingTextLabel : MonoBehaviour
    {
        public const float ShowSeconds = 1.3f;
        const float kFarDistance = 80f;
        const int kNearSize = 48;
        const int kSizeRange = 464;
        // Sideways spread of the label's rise: -10..9 steps of 15 units.
        const int kSpreadSteps = 10;
        const int kSpreadStep = 15;

        public UiLabel label;
        [System.NonSerialized] public float shownAt;

        void Start()
        {
            gameObject.SetActive(false);
        }

        public void Show(Vector3 position, string text)
        {
            if (label != null)
                label.text = text;
            transform.position = position;
        }

        // 48 at the camera, 512 at 80 units and beyond.
        public static int SizeAtDistance(float distance)
        {
            double d = distance < 0f ? 0.0 : distance > kFarDistance ? kFarDistance : distance;
            return (int)(kNearSize + kSizeRange * (d / kFarDistance));
        }

        void OnEnable()
        {
            Camera main = Camera.main;
            float distance = main != null ? Vector3.Distance(main.transform.position, transform.position) : 0f;
            int size = SizeAtDistance(distance);
            if (label != null)
            {
                label.transform.localScale = new Vector3(size, size, 1f);
                var rise = label.GetComponent<UiTweenPosition>();
                if (rise != null)
                {
                    float offset = Random.Range(-kSpreadSteps, kSpreadSteps) * kSpreadStep;
                    rise.from = new Vector3(offset, rise.from.y, rise.from.z);
                    rise.to = new Vector3(offset, rise.to.y, rise.to.z);
                }
            }
            shownAt = Time.time;
        }

        void Update()
        {
            // The kit's widgets show their front along -z: the label's z points away from the
            // camera so that its text reads the right way round.
            Camera main = Camera.main;
            if (main != null)
                transform.rotation = Quaternion.LookRotation(transform.position - main.transform.position);
            if (Time.time - shownAt > ShowSeconds)
                gameObject.SetActive(false);
        }
    }
}
