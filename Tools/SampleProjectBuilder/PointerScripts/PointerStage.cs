using TarneEngine;

namespace PointerScripts
{
    // Builds what the pointer is tested against: a camera at the origin looking along +z and, in
    // the middle of its view, a box that logs the pointer messages it receives.
    public class PointerStage : MonoBehaviour
    {
        void Awake()
        {
            GameObject eye = new GameObject("Pointer Camera");
            eye.AddComponent(typeof(Camera));
            GameObject target = new GameObject("Pointer Target");
            target.transform.position = new Vector3(0, 0, 10);
            BoxCollider box = (BoxCollider)target.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(2, 2, 2);
            target.AddComponent(typeof(PointerLog));
        }
    }
}
