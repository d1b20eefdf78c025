using TarneEngine;

namespace TarneGame
{
    // Makes a full-screen element exactly as large as the screen in pixels when it starts.
    public class ScreenSizeScaler : MonoBehaviour
    {
        // The engine's generation code of hardware model "iPhone2,1", whose screen the element
        // fills at 960 x 640 whatever the size reported.
        public const int FixedSizeGeneration = 3;

        void Start()
        {
            Transform t = transform;
            t.localScale = ScaleFor(iPhoneSettings.generation, Screen.width, Screen.height, t.localScale.z);
        }

        public static Vector3 ScaleFor(int generation, int width, int height, float z)
        {
            if (generation == FixedSizeGeneration)
                return new Vector3(960f, 640f, z);
            return new Vector3(width, height, z);
        }
    }
}
