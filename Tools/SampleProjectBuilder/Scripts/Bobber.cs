using TarneEngine;

namespace SampleScripts
{
    // Floats its object above the pedestal along its stored curve, sampled at the game time, and
    // reports the curve once and the first move it sees of its transform.
    public class Bobber : MonoBehaviour
    {
        public AnimationCurve bob;
        public float baseHeight = 1f;

        float m_StartHeight;
        bool m_ReportedMove;

        void Start()
        {
            Keyframe[] keys = bob.keys;
            float period = keys.Length > 0 ? keys[keys.Length - 1].time - keys[0].time : 0f;
            SampleLog.Line("Bobber: " + bob.length + " keys, " +
                           (bob.postWrapMode == WrapMode.Loop ? "loops every " + period + " s" : "clamps"));
            Move();
            m_StartHeight = transform.position.y;
        }

        void Update()
        {
            Move();
            float height = transform.position.y;
            if (!m_ReportedMove && Time.time > 0.5f && height != m_StartHeight)
            {
                m_ReportedMove = true;
                SampleLog.Line("Bobber: the orb moved from " + m_StartHeight.ToString("F2") + " to " + height.ToString("F2"));
            }
        }

        void Move()
        {
            Vector3 position = transform.position;
            position.y = baseHeight + bob.Evaluate(Time.time);
            transform.position = position;
        }
    }
}
