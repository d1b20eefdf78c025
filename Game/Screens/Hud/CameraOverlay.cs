using TarneEngine;

namespace TarneGame
{
    // An overlay hung under the main camera while it shows; a vitals overwrite from the server
    // clears it, so that it does not outlast the state it showed.
    public class CameraOverlay : MonoBehaviour
    {
        public bool active;

        public void Reset()
        {
            active = false;
        }
    }
}
