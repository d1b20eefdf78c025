using TarneEngine;

namespace TarneGame
{
    // Eases toward its near position while the local hero is within `nearDistance`, else toward
    // its far one. The distance is sampled once a second; without a hero it keeps its last answer.
    public class ProximityMover : MonoBehaviour
    {
        const float kCheckInterval = 1f;
        const float kEase = 5f;

        public Transform cachedTransform;
        public float nearDistance;
        public float lastCheckTime;
        public Vector3 farPosition;
        public Vector3 nearPosition;
        public bool isNear;

        void Start()
        {
            lastCheckTime = Time.time;
            cachedTransform = transform;
        }

        public void SetPositions(Vector3 far, Vector3 near)
        {
            farPosition = far;
            nearPosition = near;
        }

        void Update()
        {
            if (Time.time - lastCheckTime >= kCheckInterval)
            {
                WorldState world = GameApp.Instance.worldState;
                LocalHero hero = world == null ? null : world.LocalPlayer;
                if (hero != null && hero.Transform != null)
                    isNear = Vector3.Distance(cachedTransform.position, hero.Transform.position) <= nearDistance;
                lastCheckTime = Time.time;
            }
            Vector3 goal = isNear ? nearPosition : farPosition;
            if (cachedTransform.position != goal)
                cachedTransform.position = Vector3.Lerp(cachedTransform.position, goal, kEase * Time.deltaTime);
        }
    }
}
