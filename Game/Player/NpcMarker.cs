using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the non-player characters: the component that carries a character's number.
    public class NpcMarker : MonoBehaviour
    {
        public short number;
    }
}
