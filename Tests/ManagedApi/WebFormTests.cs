using System;
using System.Collections;
using System.IO;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // URL escaping and form bodies: pure managed, byte for byte.
    [PureManaged]
    public static class WebFormTests
    {
        static string Ascii(byte[] bytes)
        {
            return Encoding.ASCII.GetString(bytes);
        }

        static string Boundary(WWWForm form)
        {
            string type = (string)form.headers["Content-Type"];
            const string prefix = "multipart/form-data; boundary=\"";
            Assert.True(type.StartsWith(prefix) && type.EndsWith("\""), "multipart content type: " + type);
            return type.Substring(prefix.Length, type.Length - prefix.Length - 1);
        }

        public static void EscapeURLEscapesReservedAndNonAsciiBytesInLowerCaseHex()
        {
            string[,] cases = {
                { "a b", "a+b" },
                { "\u00e9", "%c3%a9" },
                { "", "" },
                { "~plain-text_1.2*", "~plain-text_1.2*" },
                { "\u007f\t", "%7f%09" },
                { "k=v&x=@/?#%+", "k%3dv%26x%3d%40%2f%3f%23%25%2b" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
                Assert.Equal(cases[i, 1], WWW.EscapeURL(cases[i, 0]), "escape of \"" + cases[i, 0] + "\"");
            Assert.Equal(null, WWW.EscapeURL(null), "null text");
            Assert.Equal(null, WWW.EscapeURL("a", null), "null encoding");
            Assert.Equal("%e9", WWW.EscapeURL("\u00e9", Encoding.GetEncoding("ISO-8859-1")), "the caller's encoding");
        }

        public static void UrlEncodedFormJoinsEscapedPairsInOrder()
        {
            WWWForm form = new WWWForm();
            Assert.Equal(0, form.data.Length, "an empty form has an empty body");
            form.AddField("a", "1");
            form.AddField("b c", 2);
            form.AddField("t\u00e9", "x&y=z");
            Assert.Equal("a=1&b+c=2&t%c3%a9=x%26y%3dz", Ascii(form.data), "body");
            Assert.Equal("application/x-www-form-urlencoded", (string)form.headers["Content-Type"], "content type");
            Assert.Equal(1, form.headers.Count, "one header");
        }

        public static void MultipartFormWritesEveryPartBetweenBoundaries()
        {
            WWWForm form = new WWWForm();
            form.AddField("name", "Hero");
            byte[] binary = { 0, 1, 0xFF, 13, 10 };
            form.AddBinaryData("save", binary, "slot 1.dat", "application/x-save");
            string boundary = Boundary(form);
            Assert.Equal(40, boundary.Length, "boundary length");
            WWWForm other = new WWWForm();
            other.AddBinaryData("x", binary);
            Assert.True(boundary != Boundary(other), "each form has its own boundary");

            MemoryStream expected = new MemoryStream();
            Action<string> text = s => { byte[] b = Encoding.ASCII.GetBytes(s); expected.Write(b, 0, b.Length); };
            text("\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n" +
                 "Content-disposition: form-data; name=\"name\"\r\n\r\nHero");
            text("\r\n--" + boundary + "\r\nContent-Type: application/x-save\r\n" +
                 "Content-disposition: form-data; name=\"save\"; filename=\"slot 1.dat\"\r\n\r\n");
            expected.Write(binary, 0, binary.Length);
            text("\r\n--" + boundary + "--\r\n");
            byte[] body = form.data;
            Assert.Equal(Convert.ToBase64String(expected.ToArray()), Convert.ToBase64String(body), "body bytes");
        }

        public static void MultipartNamesOutsidePrintableAsciiBecomeEncodedWords()
        {
            string[,] cases = {
                { "plain name", "plain name" },
                { "caf\u00e9 au lait", "=?utf-8?Q?caf=C3=A9_au_lait?=" },
                { "a=?b", "=?utf-8?Q?a=3D=3Fb?=" },
                // A quote or backslash would end or escape the quoted parameter early.
                { "a\"; filename=\"x.php", "=?utf-8?Q?a=22=3B_filename=3D=22x.php?=" },
                { "dir\\", "=?utf-8?Q?dir=5C?=" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                WWWForm form = new WWWForm();
                form.AddBinaryData(cases[i, 0], new byte[0]);
                string body = Encoding.UTF8.GetString(form.data);
                string disposition = "Content-disposition: form-data; name=\"" + cases[i, 1] + "\"\r\n";
                Assert.True(body.Contains(disposition), "name \"" + cases[i, 0] + "\" in " + body);
                Assert.True(body.Contains("Content-Type: application/octet-stream\r\n"), "default binary type");
            }
        }
    }
}
