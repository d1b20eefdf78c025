using TarneEngine;

namespace TarneGame
{
    // Marks a scene object for the code that looks for it; no behaviour of its own.
    public class SceneTag : MonoBehaviour
    {
        public int value;
    }
}
