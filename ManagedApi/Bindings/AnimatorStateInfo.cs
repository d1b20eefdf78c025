// Read-only records of the animator's current state, transition and clips, laid out as the native
// side fills them.
using System.Runtime.InteropServices;

namespace TarneEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct AnimatorStateInfo
    {
        private int m_Name;
        private float m_NormalizedTime;
        private float m_Length;
        private int m_Tag;
        // Non-zero for a looping state.
        private int m_Loop;

        public bool IsName(string name) { return Animator.StringToHash(name) == m_Name; }
        public bool IsTag(string tag) { return Animator.StringToHash(tag) == m_Tag; }
        public int nameHash { get { return m_Name; } }
        public float normalizedTime { get { return m_NormalizedTime; } }
        public float length { get { return m_Length; } }
        public int tagHash { get { return m_Tag; } }
        public bool loop { get { return m_Loop != 0; } }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct AnimatorTransitionInfo
    {
        private int m_Name;
        private int m_UserName;
        private float m_NormalizedTime;

        public bool IsName(string name) { return Animator.StringToHash(name) == m_Name; }
        public bool IsUserName(string name) { return Animator.StringToHash(name) == m_UserName; }
        public int nameHash { get { return m_Name; } }
        public int userNameHash { get { return m_UserName; } }
        public float normalizedTime { get { return m_NormalizedTime; } }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct AnimationInfo
    {
        private AnimationClip m_Clip;
        private float m_Weight;

        public AnimationClip clip { get { return m_Clip; } }
        public float weight { get { return m_Weight; } }
    }
}
