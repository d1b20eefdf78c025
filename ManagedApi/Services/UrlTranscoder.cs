using System;
using System.IO;
using System.Text;

namespace TarneEngine
{
    // The byte-level escaper behind URL escaping and the header-word encoding of form field
    // names. Printable ASCII outside the forbidden set passes; a space becomes the space byte;
    // every other byte becomes the escape byte and two hex digits.
    internal static class UrlTranscoder
    {
        static readonly byte[] ucHexChars = WWW.DefaultEncoding.GetBytes("0123456789ABCDEF");
        static readonly byte[] lcHexChars = WWW.DefaultEncoding.GetBytes("0123456789abcdef");
        static readonly byte urlEscapeChar = (byte)'%';
        static readonly byte urlSpace = (byte)'+';
        // 25 characters with a meaning of their own inside a URL or a query.
        static readonly byte[] urlForbidden = WWW.DefaultEncoding.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
        static readonly byte qpEscapeChar = (byte)'=';
        static readonly byte qpSpace = (byte)'_';
        // Characters that would end or confuse an encoded word inside a quoted header parameter.
        static readonly byte[] qpForbidden = WWW.DefaultEncoding.GetBytes("&;=?\"'%+_\\");

        public static string Encode(string s, Encoding e)
        {
            byte[] bytes = e.GetBytes(s);
            return WWW.DefaultEncoding.GetString(Encode(bytes, urlEscapeChar, urlSpace, urlForbidden, false));
        }

        public static byte[] Encode(byte[] input)
        {
            return Encode(input, urlEscapeChar, urlSpace, urlForbidden, false);
        }

        public static string QuotedPrintableEncode(string s, Encoding e)
        {
            byte[] bytes = e.GetBytes(s);
            return WWW.DefaultEncoding.GetString(Encode(bytes, qpEscapeChar, qpSpace, qpForbidden, true));
        }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool upperCase)
        {
            using (MemoryStream buffer = new MemoryStream(input.Length * 2))
            {
                foreach (byte b in input)
                {
                    if (b == 0x20)
                        buffer.WriteByte(space);
                    else if (b < 0x20 || b > 0x7E || ByteSetContains(forbidden, b))
                    {
                        buffer.WriteByte(escapeChar);
                        buffer.Write(ByteToHex(b, upperCase ? ucHexChars : lcHexChars), 0, 2);
                    }
                    else
                        buffer.WriteByte(b);
                }
                return buffer.ToArray();
            }
        }

        public static byte[] ByteToHex(byte b, byte[] digits)
        {
            return new byte[] { digits[b >> 4], digits[b & 15] };
        }

        public static bool ByteSetContains(byte[] set, byte b)
        {
            return Array.IndexOf(set, b) != -1;
        }

        public static bool IsPrintableAscii(byte[] input)
        {
            foreach (byte b in input)
                if (b < 0x20 || b > 0x7E)
                    return false;
            return true;
        }

        public static bool IsPrintableAscii(string s, Encoding e)
        {
            return IsPrintableAscii(e.GetBytes(s));
        }
    }
}
