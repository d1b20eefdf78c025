using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // Walks forward at 2 m/s with its character controller: reports its first touch of the step,
    // standing on it, and the ramp below it once it gets there.
    public class Stepper : MonoBehaviour
    {
        CharacterController m_Controller;
        bool m_Touched, m_Up, m_OverRamp;

        void Start()
        {
            m_Controller = GetComponent<CharacterController>();
        }

        void Update()
        {
            m_Controller.SimpleMove(new Vector3(2, 0, 0));
            if (!m_Up && m_Touched && m_Controller.isGrounded && transform.position.y - 1 > 0.2f)
            {
                m_Up = true;
                SampleLog.Line("Stepper: up the step");
            }
            RaycastHit hit;
            if (!m_OverRamp && Physics.Raycast(transform.position, new Vector3(0, -1, 0), out hit, 10, 1) &&
                hit.collider.name == "Ramp")
            {
                m_OverRamp = true;
                SampleLog.Line("Stepper: ramp below at " + hit.distance.ToString("F2", CultureInfo.InvariantCulture));
            }
        }

        void OnControllerColliderHit(ControllerColliderHit hit)
        {
            if (m_Touched || hit.gameObject.name != "Step")
                return;
            m_Touched = true;
            SampleLog.Line("Stepper: touched Step");
        }
    }
}
