using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Sends its object's navigation agent to the stored destination and reports the way there:
    // the position every 10 frames, then the frame it arrives.
    public class Walker : MonoBehaviour
    {
        public Vector3 destination;
        // Metres on the ground between the feet and the destination that count as there.
        const float kArrivalDistance = 0.3f;

        NavMeshAgent m_Agent;
        bool m_Arrived;

        void Start()
        {
            m_Agent = GetComponent<NavMeshAgent>();
            if (m_Agent == null || !m_Agent.SetDestination(destination))
                SampleLog.Line("Walker: " + name + " has no way to " + Format(destination.x, destination.z));
        }

        void Update()
        {
            Vector3 at = transform.position;
            if (Time.frameCount % 10 == 0)
                SampleLog.Line("Walker: " + name + " at " + Format(at.x, at.z));
            float dx = at.x - destination.x;
            float dz = at.z - destination.z;
            if (!m_Arrived && dx * dx + dz * dz < kArrivalDistance * kArrivalDistance)
            {
                m_Arrived = true;
                SampleLog.Line("Walker: " + name + " arrived at frame " + Time.frameCount);
            }
        }

        static string Format(float x, float z)
        {
            return x.ToString("F2", CultureInfo.InvariantCulture) + " " + z.ToString("F2", CultureInfo.InvariantCulture);
        }
    }
}
