using TarneEngine;

namespace TarneGame
{
    // Faces the main camera, turning at most 50 times a second; without a main camera it keeps
    // looking for one at that rate.
    public class Billboard : MonoBehaviour
    {
        const float kInterval = 0.02f;

        public Transform cameraTransform;
        public float lastTime;

        void Start()
        {
            Camera main = Camera.main;
            if (main != null)
                cameraTransform = main.transform;
        }

        void Update()
        {
            if (Time.time - lastTime < kInterval)
                return;
            lastTime = Time.time;
            if (cameraTransform == null)
            {
                Camera main = Camera.main;
                cameraTransform = main == null ? null : main.transform;
                return;
            }
            transform.LookAt(cameraTransform);
        }
    }
}
