using System.Reflection;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    public static class AnimatorTests
    {
        public static void StringToHashIsTheCrc32OfTheUtf8Bytes()
        {
            Assert.Equal(0, Animator.StringToHash(""), "the empty name");
            Assert.Equal(891568578, Animator.StringToHash("abc"), "the standard check value of abc");
            // Not the CRC of the Latin-1 bytes (-1573494171): the UTF-8 form is hashed.
            Assert.Equal(-1171849743, Animator.StringToHash("L\u00e4ufer"), "a non-ASCII name");
        }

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
