using TarneEngine;

namespace TarneGame
{
    // Turns by `angularSpeed` degrees a second about its own axes.
    public class Rotator : MonoBehaviour
    {
        public Vector3 angularSpeed = new Vector3(0f, 0f, 50f);

        void Update()
        {
            transform.Rotate(angularSpeed * Time.deltaTime);
        }
    }
}
