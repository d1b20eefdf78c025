using TarneEngine;

namespace TarneGame
{
    // The root of a scene's spawn points for a party; its number picks one of several roots.
    public class SpawnRoot : MonoBehaviour
    {
        public int number;
    }
}
