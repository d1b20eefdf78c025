using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Directs the hero's clips: the wave plays from the start, at frame 90 the hero bows and then
    // waves again. The wave clip's event calls OnWave once per loop.
    public class Performer : MonoBehaviour
    {
        int m_Frames;

        void Update()
        {
            if (++m_Frames != 90)
                return;
            animation.CrossFade("Bow");
            animation.PlayQueued("Wave");
            SampleLog.Line("Performer: bow, then wave again");
        }

        void OnWave(float at)
        {
            SampleLog.Line("Performer: wave at " + at.ToString(CultureInfo.InvariantCulture) + " s");
        }
    }
}
