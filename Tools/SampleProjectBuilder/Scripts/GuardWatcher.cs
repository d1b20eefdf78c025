using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Watches the guard walk: how far his Animator's root motion has carried him from where he
    // stood, every 60 frames, and once the hash his controller knows the walk by.
    public class GuardWatcher : MonoBehaviour
    {
        Vector3 start;

        void Start()
        {
            start = transform.position;
            SampleLog.Line("GuardWatcher: Walk hashes to " + Animator.StringToHash("Walk"));
        }

        void Update()
        {
            if (Time.frameCount % 60 != 0)
                return;
            Vector3 offset = transform.position - start;
            SampleLog.Line("GuardWatcher: " + offset.magnitude.ToString("F1", CultureInfo.InvariantCulture) + " m from start");
        }
    }
}
