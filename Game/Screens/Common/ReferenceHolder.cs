using TarneEngine;

namespace TarneGame
{
    // Keeps one object referenced by a prefab.
    public class ReferenceHolder : MonoBehaviour
    {
        public Object reference;
    }
}
