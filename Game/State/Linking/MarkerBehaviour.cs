using TarneEngine;

namespace TarneGame
{
    // Marks an object for the scene's designer; it does nothing.
    public class MarkerBehaviour : MonoBehaviour
    {
        public void Mark()
        {
        }
    }
}
