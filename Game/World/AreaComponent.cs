using TarneEngine;

namespace TarneGame
{
    // A behaviour of the boss area's scene, disabled until the area is open: enabled when the boss
    // falls and again whenever the level loads with its area already open.
    public class AreaComponent : MonoBehaviour
    {
    }
}
