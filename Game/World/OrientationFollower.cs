using TarneEngine;

namespace TarneGame
{
    // Keeps the screen in the device's landscape orientation; other device orientations (portrait,
    // face up or down) leave the screen as it is.
    public class OrientationFollower : MonoBehaviour
    {
        public const int Portrait = 1;
        public const int LandscapeLeft = 3;
        public const int LandscapeRight = 4;

        public float startTime;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            Follow((int)Input.deviceOrientation);
        }

        // Stores a changed orientation and turns the screen for the two landscape ones.
        public static void Follow(int device)
        {
            GameApp app = GameApp.Instance;
            if (device == app.lastOrientation)
                return;
            app.lastOrientation = device;
            Turn(device);
        }

        public static void Turn(int device)
        {
            if (device == LandscapeRight || device == LandscapeLeft)
                iPhoneSettings.screenOrientation = (iPhoneScreenOrientation)device;
        }
    }
}
