using TarneEngine;

namespace TarneGame
{
    // A fading slot of a camera: the object faded for standing between camera and hero (null while
    // free) and its materials' shaders before, in material order.
    public class ViewEntry
    {
        public GameObject fadedObject;
        public Shader[] savedShaders;
    }
}
