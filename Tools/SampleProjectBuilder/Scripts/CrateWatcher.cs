using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Reports the crate's landing and the moment it comes to rest.
    public class CrateWatcher : MonoBehaviour
    {
        bool m_Rested;

        void OnCollisionEnter(Collision collision)
        {
            SampleLog.Line("Crate: hit " + collision.gameObject.name + ", " + collision.contacts.Length +
                           " contacts, speed " + collision.relativeVelocity.magnitude.ToString("F2", CultureInfo.InvariantCulture));
        }

        void Update()
        {
            if (m_Rested || !rigidbody.IsSleeping())
                return;
            m_Rested = true;
            SampleLog.Line("Crate: at rest at y " + transform.position.y.ToString("F2", CultureInfo.InvariantCulture));
        }
    }
}
