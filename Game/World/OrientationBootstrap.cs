using TarneEngine;

namespace TarneGame
{
    // A game started in portrait is turned to landscape right and then left on its first frames;
    // afterwards the screen tracks the device's landscape orientation every frame.
    public class OrientationBootstrap : MonoBehaviour
    {
        public int step;
        public float startTime;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            GameApp app = GameApp.Instance;
            if (step == 0 && app.lastOrientation == OrientationFollower.Portrait)
            {
                iPhoneSettings.screenOrientation = (iPhoneScreenOrientation)OrientationFollower.LandscapeRight;
                step = 1;
            }
            if (step == 1)
            {
                iPhoneSettings.screenOrientation = (iPhoneScreenOrientation)OrientationFollower.LandscapeLeft;
                step = 2;
            }
            app.lastOrientation = (int)Input.deviceOrientation;
            if (step == 2 || app.lastOrientation != OrientationFollower.Portrait)
                OrientationFollower.Turn(app.lastOrientation);
        }
    }
}
