using TarneEngine;

namespace TarneGame
{
    // The boot level's first step; the game's start-up replaces it.
    public class BootSequence : MonoBehaviour
    {
        void Start()
        {
            FlowLog.Write("boot");
        }
    }
}
