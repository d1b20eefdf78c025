using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

namespace TarneKits
{
    // A refused JSON text; Offset is the index of the character where reading stopped.
    public class JsonException : Exception
    {
        public readonly int Offset;

        public JsonException(string message, int offset)
            : base("JSON at offset " + offset + ": " + message)
        {
            Offset = offset;
        }
    }

    // JSON text to plain values: objects as Dictionary<string, object> in the text's key order,
    // arrays as List<object>, string, long (an integer that fits, "-0" excepted), double (read
    // invariantly), bool and null. The texts come from plug-ins and the network, so the size and
    // the nesting are bounded and every malformed text is refused with its offset.
    public static class JsonReader
    {
        public const int MaxBytes = 1024 * 1024;
        public const int MaxDepth = 64;

        public static object Parse(string text)
        {
            if (text == null)
                throw new JsonException("no text", 0);
            CheckSize(text);
            var reader = new Reader(text);
            reader.SkipSpace();
            object value = reader.ReadValue(0);
            reader.SkipSpace();
            if (reader.Position != text.Length)
                throw new JsonException("text after the value", reader.Position);
            return value;
        }

        public static Dictionary<string, object> ParseObject(string text)
        {
            object value = Parse(text);
            var map = value as Dictionary<string, object>;
            if (map == null)
                throw new JsonException("the value is not an object", FirstNonSpace(text));
            return map;
        }

        static void CheckSize(string text)
        {
            int past = TextLimits.FirstCharacterPast(text, MaxBytes);
            if (past >= 0)
                throw new JsonException("the text is over 1 MiB", past);
        }

        static int FirstNonSpace(string text)
        {
            int i = 0;
            while (i < text.Length && IsSpace(text[i]))
                ++i;
            return i;
        }

        static bool IsSpace(char c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r';
        }

        struct Reader
        {
            readonly string m_Text;
            int m_Position;

            public Reader(string text)
            {
                m_Text = text;
                m_Position = 0;
            }

            public int Position { get { return m_Position; } }

            public void SkipSpace()
            {
                while (m_Position < m_Text.Length && IsSpace(m_Text[m_Position]))
                    ++m_Position;
            }

            JsonException Error(string message)
            {
                return new JsonException(message, m_Position);
            }

            char Peek()
            {
                if (m_Position >= m_Text.Length)
                    throw Error("unexpected end of text");
                return m_Text[m_Position];
            }

            public object ReadValue(int depth)
            {
                char c = Peek();
                switch (c)
                {
                    case '{': return ReadObject(depth + 1);
                    case '[': return ReadArray(depth + 1);
                    case '"': return ReadString();
                    case 't': ReadWord("true"); return true;
                    case 'f': ReadWord("false"); return false;
                    case 'n': ReadWord("null"); return null;
                }
                if (c == '-' || (c >= '0' && c <= '9'))
                    return ReadNumber();
                throw Error("unexpected character '" + c + "'");
            }

            void ReadWord(string word)
            {
                if (string.CompareOrdinal(m_Text, m_Position, word, 0, word.Length) != 0)
                    throw Error("unexpected word");
                m_Position += word.Length;
            }

            void CheckDepth(int depth)
            {
                if (depth > MaxDepth)
                    throw Error("nesting deeper than " + MaxDepth);
            }

            Dictionary<string, object> ReadObject(int depth)
            {
                CheckDepth(depth);
                ++m_Position;
                var map = new Dictionary<string, object>();
                SkipSpace();
                if (Peek() == '}')
                {
                    ++m_Position;
                    return map;
                }
                while (true)
                {
                    SkipSpace();
                    if (Peek() != '"')
                        throw Error("a key must be a string");
                    int keyOffset = m_Position;
                    string key = ReadString();
                    if (map.ContainsKey(key))
                        throw new JsonException("duplicate key \"" + key + "\"", keyOffset);
                    SkipSpace();
                    if (Peek() != ':')
                        throw Error("':' expected");
                    ++m_Position;
                    SkipSpace();
                    map.Add(key, ReadValue(depth));
                    SkipSpace();
                    char c = Peek();
                    ++m_Position;
                    if (c == '}')
                        return map;
                    if (c != ',')
                    {
                        --m_Position;
                        throw Error("',' or '}' expected");
                    }
                }
            }

            List<object> ReadArray(int depth)
            {
                CheckDepth(depth);
                ++m_Position;
                var list = new List<object>();
                SkipSpace();
                if (Peek() == ']')
                {
                    ++m_Position;
                    return list;
                }
                while (true)
                {
                    SkipSpace();
                    list.Add(ReadValue(depth));
                    SkipSpace();
                    char c = Peek();
                    ++m_Position;
                    if (c == ']')
                        return list;
                    if (c != ',')
                    {
                        --m_Position;
                        throw Error("',' or ']' expected");
                    }
                }
            }

            string ReadString()
            {
                ++m_Position;
                var text = new StringBuilder();
                while (true)
                {
                    int begin = m_Position;
                    char c = Peek();
                    if (c == '"')
                    {
                        ++m_Position;
                        return text.ToString();
                    }
                    if (c < 0x20)
                        throw Error("control character in a string");
                    if (c == '\\')
                    {
                        c = ReadEscape();
                    }
                    else
                        ++m_Position;
                    // A surrogate, raw or escaped, must be a high one followed by a low one.
                    if (char.IsLowSurrogate(c))
                        throw new JsonException("lone surrogate", begin);
                    if (char.IsHighSurrogate(c))
                    {
                        char low = m_Position < m_Text.Length && m_Text[m_Position] == '\\' ? ReadEscape()
                                 : m_Position < m_Text.Length ? m_Text[m_Position++] : '\0';
                        if (!char.IsLowSurrogate(low))
                            throw new JsonException("lone surrogate", begin);
                        text.Append(c);
                        c = low;
                    }
                    text.Append(c);
                }
            }

            // At a backslash; leaves the position after the escape.
            char ReadEscape()
            {
                int start = m_Position;
                ++m_Position;
                char c = Peek();
                ++m_Position;
                switch (c)
                {
                    case '"': return '"';
                    case '\\': return '\\';
                    case '/': return '/';
                    case 'b': return '\b';
                    case 'f': return '\f';
                    case 'n': return '\n';
                    case 'r': return '\r';
                    case 't': return '\t';
                    case 'u':
                        int value = 0;
                        for (int i = 0; i < 4; ++i)
                        {
                            int digit = HexDigit(Peek());
                            if (digit < 0)
                                throw Error("bad \\u escape");
                            value = value * 16 + digit;
                            ++m_Position;
                        }
                        return (char)value;
                }
                throw new JsonException("bad escape", start);
            }

            static int HexDigit(char c)
            {
                if (c >= '0' && c <= '9')
                    return c - '0';
                if (c >= 'a' && c <= 'f')
                    return c - 'a' + 10;
                if (c >= 'A' && c <= 'F')
                    return c - 'A' + 10;
                return -1;
            }

            object ReadNumber()
            {
                int start = m_Position;
                bool integral = true;
                if (m_Text[m_Position] == '-')
                    ++m_Position;
                if (m_Position < m_Text.Length && m_Text[m_Position] == '0')
                    ++m_Position;
                else if (!SkipDigits())
                    throw Error("digit expected");
                if (m_Position < m_Text.Length && m_Text[m_Position] == '.')
                {
                    integral = false;
                    ++m_Position;
                    if (!SkipDigits())
                        throw Error("digit expected after '.'");
                }
                if (m_Position < m_Text.Length && (m_Text[m_Position] == 'e' || m_Text[m_Position] == 'E'))
                {
                    integral = false;
                    ++m_Position;
                    if (m_Position < m_Text.Length && (m_Text[m_Position] == '+' || m_Text[m_Position] == '-'))
                        ++m_Position;
                    if (!SkipDigits())
                        throw Error("digit expected in the exponent");
                }
                string number = m_Text.Substring(start, m_Position - start);
                long whole;
                // "-0" stays a double: a long has no negative zero.
                if (integral && number != "-0" &&
                    long.TryParse(number, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out whole))
                    return whole;
                double real;
                if (!double.TryParse(number, NumberStyles.Float, CultureInfo.InvariantCulture, out real) ||
                    double.IsInfinity(real))
                    throw new JsonException("number out of range", start);
                // The runtime's parser drops the sign of a negative zero (and of an underflow).
                if (real == 0 && number[0] == '-')
                    real = -Math.Abs(real);
                return real;
            }

            bool SkipDigits()
            {
                int start = m_Position;
                while (m_Position < m_Text.Length && m_Text[m_Position] >= '0' && m_Text[m_Position] <= '9')
                    ++m_Position;
                return m_Position > start;
            }
        }
    }
}
