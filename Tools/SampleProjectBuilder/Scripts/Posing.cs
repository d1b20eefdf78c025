using TarneEngine;

namespace SampleScripts
{
    // Poses the hero's right arm over time: the shoulder swings the arm up and down and, unless an
    // Animation drives the forearm, the elbow bends and straightens, so the skinned sleeve folds at
    // the joint.
    public class Posing : MonoBehaviour
    {
        Transform m_UpperArm;
        Transform m_LowerArm;

        void Start()
        {
            SkinnedMeshRenderer body = (SkinnedMeshRenderer)GetComponent(typeof(SkinnedMeshRenderer));
            foreach (Transform bone in body.bones)
            {
                if (bone == null)
                    continue;
                if (bone.name == "UpperArm.R")
                    m_UpperArm = bone;
                else if (bone.name == "LowerArm.R")
                    m_LowerArm = bone;
            }
            SampleLog.Line("Posing: " + body.bones.Length + " bones, right arm " +
                           (m_UpperArm != null && m_LowerArm != null ? "found" : "missing"));
        }

        void Update()
        {
            if (m_UpperArm == null || m_LowerArm == null)
                return;
            float t = Time.time;
            m_UpperArm.localRotation = Quaternion.AngleAxis(35f * Mathf.Sin(t * 1.5f), Vector3.forward);
            // The hero's Animation waves the forearm; without one the script bends the elbow.
            if (animation == null)
                m_LowerArm.localRotation = Quaternion.AngleAxis(45f - 45f * Mathf.Cos(t * 3f), Vector3.up);
        }
    }
}
