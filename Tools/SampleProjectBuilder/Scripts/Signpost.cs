using TarneEngine;

namespace SampleScripts
{
    // Leans the signpost by sampling its tilt clip's last pose onto it once.
    public class Signpost : MonoBehaviour
    {
        public AnimationClip tilt;

        void Start()
        {
            gameObject.SampleAnimation(tilt, tilt.length);
            SampleLog.Line("Signpost: tilted " + Mathf.RoundToInt(transform.localEulerAngles.z) + " degrees");
        }
    }
}
