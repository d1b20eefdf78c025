using System.Reflection;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The state and transition records filled as the engine fills them.
    public static class AnimatorTests
    {
        static T WithFields<T>(params object[] namesAndValues)
        {
            object boxed = default(T);
            for (int i = 0; i < namesAndValues.Length; i += 2)
                typeof(T).GetField((string)namesAndValues[i], BindingFlags.NonPublic | BindingFlags.Instance)
                    .SetValue(boxed, namesAndValues[i + 1]);
            return (T)boxed;
        }

        public static void RecordsCompareNamesThroughTheHash()
        {
            AnimatorStateInfo state = WithFields<AnimatorStateInfo>("m_Name", Animator.StringToHash("Walk"),
                                                                    "m_Tag", Animator.StringToHash("Move"), "m_Loop", 1);
            Assert.True(state.IsName("Walk"), "the state's own name");
            Assert.True(!(state.IsName("walk")), "names are case sensitive");
            Assert.True(state.IsTag("Move"), "the tag");
            Assert.True(!(state.IsTag("Walk")), "the name is not the tag");
            Assert.True(state.loop, "a non-zero loop word");

            AnimatorTransitionInfo transition = WithFields<AnimatorTransitionInfo>(
                "m_Name", Animator.StringToHash("Idle -> Walk"), "m_UserName", Animator.StringToHash("Start"));
            Assert.True(transition.IsName("Idle -> Walk"), "the transition's name");
            Assert.True(transition.IsUserName("Start"), "its user name");
            Assert.True(!(transition.IsUserName("Idle -> Walk")), "the name is not the user name");
        }
    }
}
