using TarneEngine;

namespace SampleScripts
{
    // At frame 60 restarts its particle system and its child systems and runs them for a second:
    // the one burst of the system shows as if it had played.
    public class Burst : MonoBehaviour
    {
        void Update()
        {
            if (Time.frameCount == 60)
                GetComponent<ParticleSystem>().Simulate(1, true, true);
        }
    }
}
