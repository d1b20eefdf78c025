using TarneEngine;

namespace TarneGame
{
    // The zones that are loaded while the hero is in the object that carries this list.
    public class ZoneList : MonoBehaviour
    {
        public GameObject[] zones = new GameObject[0];

        public bool Contains(GameObject zone)
        {
            foreach (GameObject z in zones)
                if (z == zone)
                    return true;
            return false;
        }
    }
}
