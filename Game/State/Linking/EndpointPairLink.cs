using TarneEngine;

namespace TarneGame
{
    // The two endpoints of a connection placed by hand, found by the scene linker at level start.
    public class EndpointPairLink : MonoBehaviour
    {
        public GameObject first;
        public GameObject second;
        public bool showGizmo;

        void OnDrawGizmos()
        {
            if (showGizmo && first != null && second != null)
                Gizmos.DrawLine(first.transform.position + Vector3.up * 0.1f, second.transform.position + Vector3.up * 0.1f);
        }
    }
}
