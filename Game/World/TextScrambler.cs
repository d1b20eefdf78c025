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

        // Parsed as the characters are unscrambled, so that reading a protected value every frame
        // allocates nothing; the same answers and the same exceptions as parsing the unscrambled text.
        // The key is cycled by a running index rather than a division per character.
        public static int Unscramble(string scrambled, string key)
        {
            if (scrambled == null)
                throw new System.ArgumentNullException("scrambled");
            if (key == null)
                throw new System.ArgumentNullException("key");
            int length = scrambled.Length;
            int keyLength = key.Length;
            if (length > 0 && keyLength == 0)
                throw new System.DivideByZeroException();
            int i = 0;
            int k = 0;
            bool negative = false;
            if (length > 0)
            {
                char first = Unscrambled(scrambled[0], key[0]);
                if (first == '-' || first == '+')
                {
                    negative = first == '-';
                    i = 1;
                    k = keyLength == 1 ? 0 : 1;
                }
            }
            if (i == length)
                throw new System.FormatException("no digits in a scrambled value");
            // Accumulated negative, whose range holds int.MinValue.
            long value = 0;
            for (; i < length; ++i)
            {
                int digit = Unscrambled(scrambled[i], key[k]) - '0';
                if (++k == keyLength)
                    k = 0;
                if (digit < 0 || digit > 9)
                    throw new System.FormatException("a scrambled value holds a character that is no digit");
                value = value * 10 - digit;
                if (value < int.MinValue)
                    throw new System.OverflowException("a scrambled value is too large");
            }
            if (!negative && value == int.MinValue)
                throw new System.OverflowException("a scrambled value is too large");
            return negative ? (int)value : (int)-value;
        }

        // Non-ASCII characters read as '?', as the text's ASCII bytes do.
        static char Unscrambled(char c, char k)
        {
            return (char)((c < 128 ? c : '?') ^ (k < 128 ? k : '?'));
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
