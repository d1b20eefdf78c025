using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The animator's name hash and the state records that compare names through it.
    public static class AnimatorInfoTests
    {
        public static void NameHashIsTheCrcOfTheUtf8Bytes()
        {
            Assert.Equal(0, Animator.StringToHash(null), "null");
            Assert.Equal(0, Animator.StringToHash(""), "empty");
            Assert.Equal(891568578, Animator.StringToHash("abc"), "the standard check value of abc");
            Assert.Equal(235179326, Animator.StringToHash("\u00e9"), "a non-ASCII name hashes its UTF-8 bytes");
            Assert.Equal(-827840423, Animator.StringToHash("Base Layer.Run"), "a negative hash keeps its bits");
        }

        public static void StateRecordsCompareNamesByHash()
        {
            AnimatorStateInfo state = new AnimatorStateInfo();
            Assert.True(state.IsName("") && state.IsTag(""), "a zero hash is the empty name's");
            Assert.True(!state.IsName("Run") && !state.IsTag("Run"), "another name");
            Assert.True(!state.loop, "a zero loop field");
            AnimatorTransitionInfo transition = new AnimatorTransitionInfo();
            Assert.True(transition.IsName("") && transition.IsUserName("") && !transition.IsName("abc"), "transition");
            Assert.True(new AnimationInfo().clip == null && new AnimationInfo().weight == 0.0f, "an empty clip record");
        }
    }
}
