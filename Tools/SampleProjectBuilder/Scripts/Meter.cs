using System;
using TarneEngine;

namespace SampleScripts
{
    // Listens to the whole mix from the listener's object: the audio filter keeps each block's peak,
    // which Update reads on the main thread.
    public class Meter : MonoBehaviour
    {
        private volatile float peak;
        private bool heard;

        void OnAudioFilterRead(float[] data, int channels)
        {
            float blockPeak = 0f;
            for (int i = 0; i < data.Length; ++i)
                blockPeak = Math.Max(blockPeak, Math.Abs(data[i]));
            peak = blockPeak;
        }

        void Update()
        {
            if (!heard && peak > 0.1f)
            {
                heard = true;
                SampleLog.Line("Meter: heard the chime");
            }
        }
    }
}
