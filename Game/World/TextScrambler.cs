using System.Globalization;
using System.Text;

namespace TarneGame
{
    // Integers kept as their decimal text XORed with a cycled ASCII key, one character per digit.
    // An empty key fails with a division by zero; a damaged text fails to parse. Neither is hidden
    // behind a default: the owner's value would silently change.
    public static class TextScrambler
    {
        public static string Scramble(int value, string key)
        {
            return Xor(value.ToString(CultureInfo.InvariantCulture), key);
        }

        public static int Unscramble(string scrambled, string key)
        {
            return int.Parse(Xor(scrambled, key), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture);
        }

        static string Xor(string text, string key)
        {
            byte[] bytes = Encoding.ASCII.GetBytes(text);
            byte[] keyBytes = Encoding.ASCII.GetBytes(key);
            var result = new byte[bytes.Length];
            for (int i = 0; i < bytes.Length; ++i)
                result[i] = (byte)(bytes[i] ^ keyBytes[i % keyBytes.Length]);
            return Encoding.ASCII.GetString(result);
        }
    }
}
