using System;
using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Reads the samples of the builder's tone and names both of its clips: the 16-bit WAV and the
    // Ogg Vorbis copy kept compressed. At frame 30 its source plays the tone one second later.
    public class Chime : MonoBehaviour
    {
        public AudioClip tone;
        public AudioClip compressed;

        void Update()
        {
            if (Time.frameCount == 30)
                GetComponent<AudioSource>().Play(44100);
        }

        void Start()
        {
            float[] samples = new float[tone.samples * tone.channels];
            tone.GetData(samples, 0);
            float peak = 0f;
            foreach (float sample in samples)
                peak = Math.Max(peak, Math.Abs(sample));
            CultureInfo c = CultureInfo.InvariantCulture;
            SampleLog.Line("Chime: " + tone.name + " " + tone.length.ToString("0.00", c) + " s, " + tone.channels +
                           " channel(s) at " + tone.frequency + " Hz, peak " + peak.ToString("0.00", c) + "; " +
                           compressed.name + " " + compressed.length.ToString("0.0", c) + " s");
        }
    }
}
