using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the world services: an effect component of a scene, looked up by its number.
    public class LevelEffect : MonoBehaviour
    {
        public int number;
    }
}
