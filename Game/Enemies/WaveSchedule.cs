using System.Collections.Generic;

namespace TarneGame
{
    // A wave battle: its waves in order.
    public class WaveSchedule
    {
        public List<WaveDefinition> waves;

        public List<WaveDefinition> Waves { get { return waves; } set { waves = value; } }
    }
}
