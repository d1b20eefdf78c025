using System;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    [PureManaged]
    public static class TextScramblerTests
    {
        static string Codes(string text)
        {
            var codes = new string[text.Length];
            for (int i = 0; i < text.Length; ++i)
                codes[i] = ((int)text[i]).ToString("X2");
            return string.Join(" ", codes);
        }

        public static void DigitsAreXoredWithTheCycledKey()
        {
            Assert.Equal((0x30 ^ 'k').ToString("X2"), Codes(TextScrambler.Scramble(0, "k")), "0: one character");
            Assert.Equal((0x2D ^ 'a').ToString("X2") + " " + (0x35 ^ 'b').ToString("X2"), Codes(TextScrambler.Scramble(-5, "ab")), "-5");
            Assert.Equal((0x31 ^ 7).ToString("X2") + " " + (0x32 ^ 7).ToString("X2") + " " + (0x30 ^ 7).ToString("X2"),
                Codes(TextScrambler.Scramble(120, "\u0007")), "a one-character key on every digit");
            Assert.Equal(TextScrambler.Scramble(12, "xy"), TextScrambler.Scramble(12, "xyzzy-long-key"), "a long key's first characters");
            Assert.Equal("00 00", Codes(TextScrambler.Scramble(12, "12")), "a digit equal to its key character is U+0000");
        }

        public static void ValuesSurviveTheRoundTrip()
        {
            foreach (int value in new[] { 0, -5, 7, 120, int.MaxValue, int.MinValue })
                foreach (string key in new[] { "k", "price", "a much longer key than any value" })
                    Assert.Equal(value, TextScrambler.Unscramble(TextScrambler.Scramble(value, key), key), value + " with " + key);
        }

        public static void BadKeysAndTextsFail()
        {
            Assert.Throws<DivideByZeroException>(() => TextScrambler.Scramble(1, ""), "an empty key");
            Assert.Throws<ArgumentNullException>(() => TextScrambler.Scramble(1, null), "no key");
            Assert.Throws<ArgumentNullException>(() => TextScrambler.Unscramble(null, "k"), "no text");
            Assert.Throws<FormatException>(() => TextScrambler.Unscramble("", "k"), "an empty text");
            Assert.Throws<FormatException>(() => TextScrambler.Unscramble(((char)('-' ^ 'k')).ToString(), "k"), "a sign alone");
            Assert.Throws<ArgumentNullException>(() => TextScrambler.Unscramble(TextScrambler.Scramble(1, "k"), null), "no key to read with");
            Assert.Throws<DivideByZeroException>(() => TextScrambler.Unscramble(TextScrambler.Scramble(1, "k"), ""), "an empty key to read with");
            Assert.Equal(7, TextScrambler.Unscramble(((char)('+' ^ 'k')).ToString() + (char)('7' ^ 'k'), "kk"), "a leading plus");
            Assert.Throws<FormatException>(() => TextScrambler.Unscramble(TextScrambler.Scramble(42, "ab"), "zz"), "a wrong key");
            string tooLong = "";
            foreach (char digit in "99999999999")
                tooLong += (char)(digit ^ 'k');
            Assert.Throws<OverflowException>(() => TextScrambler.Unscramble(tooLong, "k"), "past 32 bits");
        }
    }
}
