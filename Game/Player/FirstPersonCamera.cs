using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the camera controllers: the main camera's view angles in degrees, which the
    // spawn placement aligns. Binding to the hero does nothing until the controller is built.
    public class FirstPersonCamera : MonoBehaviour
    {
        public float yaw;
        public float pitch;

        public void Bind()
        {
        }
    }
}
