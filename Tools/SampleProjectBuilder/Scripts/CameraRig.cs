using TarneEngine;

namespace SampleScripts
{
    // Holds the camera where the scene put it for the first three seconds of frames, then backs it
    // away along -z a tenth of a metre a frame, and shoots the screen at frames 30 and 150.
    public class CameraRig : MonoBehaviour
    {
        float startZ;

        void Start()
        {
            startZ = transform.position.z;
        }

        void Update()
        {
            int frame = Time.frameCount;
            Vector3 position = transform.position;
            position.z = frame > 90 ? startZ - 0.1f * (frame - 90) : startZ;
            transform.position = position;
            if (frame == 30 || frame == 150)
                Application.CaptureScreenshot("CameraRig-" + frame + ".png");
        }
    }
}
