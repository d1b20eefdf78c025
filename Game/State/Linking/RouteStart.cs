using TarneEngine;

namespace TarneGame
{
    // A route's start: the linker points it at the route's path.
    public class RouteStart : MonoBehaviour
    {
        public RoutePath path;
    }
}
