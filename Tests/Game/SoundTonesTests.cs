using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The tones of Game/Content/Sounds.tsv are resources at their lengths.
    public static class SoundTonesTests
    {
        public static void EachToneIsAClipOfItsLength()
        {
            string[] names = { "click", "shot", "hit", "explosion", "reload", "pickup", "coin", "levelup", "death" };
            float[] seconds = { 0.05f, 0.12f, 0.15f, 0.6f, 0.25f, 0.2f, 0.15f, 0.8f, 0.7f };
            for (int i = 0; i < names.Length; i++)
            {
                var clip = Resources.Load("Sounds/" + names[i]) as AudioClip;
                Assert.True(clip != null, "the tone " + names[i] + " is a clip");
                Assert.True(Mathf.Abs(clip.length - seconds[i]) < 0.002f, names[i] + " lasts " + clip.length);
                Assert.Equal(1, clip.channels, names[i] + "'s channels");
            }
        }
    }
}
