using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Reports the hero's wave clip once. Scripts cannot read a clip's events, so the project
    // states how many it stored beside the clip.
    public class ClipReporter : MonoBehaviour
    {
        public AnimationClip clip;
        public int storedEvents;

        void Start()
        {
            SampleLog.Line("Clips: " + clip.name + " " + clip.length.ToString(CultureInfo.InvariantCulture) + " s, " +
                           storedEvents + (storedEvents == 1 ? " event" : " events"));
        }
    }
}
