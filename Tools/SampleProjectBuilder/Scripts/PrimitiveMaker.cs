using TarneEngine;

namespace SampleScripts
{
    // Makes a built-in sphere beside the tower at start.
    public class PrimitiveMaker : MonoBehaviour
    {
        void Start()
        {
            GameObject sphere = GameObject.CreatePrimitive(PrimitiveType.Sphere);
            sphere.transform.position = new Vector3(5f, 0.5f, 8f);
            SampleLog.Line("PrimitiveMaker: made " + sphere.name);
        }
    }
}
