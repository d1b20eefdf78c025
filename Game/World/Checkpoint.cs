using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the world objects: a checkpoint of a level by its id.
    public class Checkpoint : MonoBehaviour
    {
        public int id;
    }
}
