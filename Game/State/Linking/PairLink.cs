using TarneEngine;

namespace TarneGame
{
    // One member of a pair of objects that lead to each other; the scene linker sets the partner.
    public class PairLink : MonoBehaviour
    {
        public GameObject partner;
        public bool showGizmo;

        void OnDrawGizmos()
        {
            if (!showGizmo || partner == null)
                return;
            var other = partner.GetComponent<PairLink>();
            if (other != null && other.partner != null)
                Gizmos.DrawLine(partner.transform.position + Vector3.up * 0.1f, other.partner.transform.position + Vector3.up * 0.1f);
        }
    }
}
