using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the world objects: a door between two ends; the level start gives it the
    // side its first end faces (0 when the ends' cross product points up, else 1).
    public class TwoEndedDoor : MonoBehaviour
    {
        public int mode;
        public GameObject endA;
        public GameObject endB;
        public int side;
    }
}
