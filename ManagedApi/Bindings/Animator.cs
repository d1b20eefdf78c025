// The Animator as scripts see it: only its name hashing, and the records of its states,
// transitions and clips, which compare names through that hash.
using System.Runtime.CompilerServices;

// The records are filled by the engine side; no managed code assigns their fields.
#pragma warning disable 649

namespace TarneEngine
{
    public partial class Animator : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StringToHash(string name);
    }

    public struct AnimatorStateInfo
    {
        int m_Name;
        float m_NormalizedTime;
        float m_Length;
        int m_Tag;
        int m_Loop;

        public bool IsName(string name) { return Animator.StringToHash(name) == m_Name; }
        public bool IsTag(string tag) { return Animator.StringToHash(tag) == m_Tag; }
        public int nameHash { get { return m_Name; } }
        public float normalizedTime { get { return m_NormalizedTime; } }
        public float length { get { return m_Length; } }
        public int tagHash { get { return m_Tag; } }
        public bool loop { get { return m_Loop != 0; } }
    }

    public struct AnimatorTransitionInfo
    {
        int m_Name;
        int m_UserName;
        float m_NormalizedTime;

        public bool IsName(string name) { return Animator.StringToHash(name) == m_Name; }
        public bool IsUserName(string name) { return Animator.StringToHash(name) == m_UserName; }
        public int nameHash { get { return m_Name; } }
        public int userNameHash { get { return m_UserName; } }
        public float normalizedTime { get { return m_NormalizedTime; } }
    }

    public struct AnimationInfo
    {
        int m_ClipInstanceID;
        float m_Weight;

        public int clip { get { return m_ClipInstanceID; } }
        public float weight { get { return m_Weight; } }
    }
}
