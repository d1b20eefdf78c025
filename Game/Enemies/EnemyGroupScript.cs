using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the enemies' groups: a group object's number and its index among the level's
    // spawn points and groups.
    public class EnemyGroupScript : MonoBehaviour
    {
        public short groupNumber;
        public byte index;
    }
}
