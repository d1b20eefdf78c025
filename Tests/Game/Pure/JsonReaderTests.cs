using System;
using System.Collections.Generic;
using System.Text;
using TarneEngine.TestSupport;
using TarneKits;

namespace TarneGame.Tests
{
    [PureManaged]
    public static class JsonReaderTests
    {
        public static void NestedValuesKeepTheirKindsAndKeyOrder()
        {
            var map = JsonReader.ParseObject(" {\"b\": [1, -2.5, \"x\", true, false, null, {}], \"a\": {\"c\": []}} ");
            Assert.Equal("b,a", string.Join(",", new List<string>(map.Keys).ToArray()), "the text's key order");
            var list = (List<object>)map["b"];
            Assert.Equal(7, list.Count, "seven elements");
            Assert.Equal((object)1L, list[0], "an integer is a long");
            Assert.Equal((object)(-2.5), list[1], "a fraction is a double");
            Assert.Equal((object)"x", list[2], "a string");
            Assert.Equal((object)true, list[3], "true");
            Assert.Equal((object)false, list[4], "false");
            Assert.True(list[5] == null, "null");
            Assert.Equal(0, ((Dictionary<string, object>)list[6]).Count, "an empty object");
            Assert.Equal(0, ((List<object>)((Dictionary<string, object>)map["a"])["c"]).Count, "an empty array");
        }

        public static void EscapesAndASurrogatePairDecode()
        {
            var text = (string)JsonReader.Parse("\"q\\\" b\\\\ s\\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude00 \u00fc\"");
            Assert.Equal("q\" b\\ s/ \b\f\n\r\t \u00e9 \ud83d\ude00 \u00fc", text, "every escape");
            Assert.Equal("\ud83d\ude00", (string)JsonReader.Parse("\"\ud83d\ude00\""), "a raw pair");
        }

        public static void NumbersAreLongsWhileTheyFitAndInvariantDoublesElse()
        {
            object negativeZero = JsonReader.Parse("-0");
            Assert.True(negativeZero is double && 1 / (double)negativeZero < 0, "-0 keeps its sign as a double");
            Assert.Equal((object)0L, JsonReader.Parse("0"), "0");
            Assert.Equal((object)1000.0, JsonReader.Parse("1e3"), "1e3 is a double");
            Assert.Equal((object)long.MaxValue, JsonReader.Parse("9223372036854775807"), "2^63 - 1 fits");
            Assert.Equal((object)long.MinValue, JsonReader.Parse("-9223372036854775808"), "-2^63 fits");
            Assert.Equal((object)9223372036854775808.0, JsonReader.Parse("9223372036854775808"), "2^63 does not");
            Assert.Equal((object)0.125, JsonReader.Parse("1.25E-1"), "read invariantly");
        }

        static string Nested(int depth)
        {
            return new string('[', depth) + new string(']', depth);
        }

        public static void EachRefusalNamesItsOffset()
        {
            Assert.Equal(1, ((List<object>)JsonReader.Parse(Nested(64))).Count, "64 levels are read");
            var big = new StringBuilder("\"");
            big.Append('\u00e9', JsonReader.MaxBytes / 2);
            big.Append('"');
            var cases = new[]
            {
                new KeyValuePair<string, int>("", 0),
                new KeyValuePair<string, int>("{\"a\" 1}", 5),
                new KeyValuePair<string, int>("[1,]", 3),
                new KeyValuePair<string, int>("[1 2]", 3),
                new KeyValuePair<string, int>("{\"a\":1,}", 7),
                new KeyValuePair<string, int>("{1:2}", 1),
                new KeyValuePair<string, int>("tru", 0),
                new KeyValuePair<string, int>("01", 1),
                new KeyValuePair<string, int>("1.", 2),
                new KeyValuePair<string, int>("-", 1),
                new KeyValuePair<string, int>("1e", 2),
                new KeyValuePair<string, int>("1e999", 0),
                new KeyValuePair<string, int>("\"abc", 4),
                new KeyValuePair<string, int>("\"a\nb\"", 2),
                new KeyValuePair<string, int>("\"\\x\"", 1),
                new KeyValuePair<string, int>("\"\\u12g4\"", 5),
                new KeyValuePair<string, int>("{} x", 3),
                new KeyValuePair<string, int>("{\"k\":1, \"k\":2}", 8),
                new KeyValuePair<string, int>("\"ab\\ud800\"", 3),
                new KeyValuePair<string, int>("\"ab\\ud800\\u0041\"", 3),
                new KeyValuePair<string, int>("\"\\udc00\"", 1),
                new KeyValuePair<string, int>("\"a\ud800b\"", 2),
                new KeyValuePair<string, int>(Nested(65), 64),
                new KeyValuePair<string, int>(big.ToString(), JsonReader.MaxBytes / 2),
            };
            foreach (var c in cases)
            {
                string name = c.Key.Length > 40 ? c.Key.Substring(0, 40) + "..." : c.Key;
                try
                {
                    JsonReader.Parse(c.Key);
                    Assert.True(false, "refused: " + name);
                }
                catch (JsonException e)
                {
                    Assert.Equal(c.Value, e.Offset, "the offset of " + name + " (" + e.Message + ")");
                }
            }
            Assert.Throws<JsonException>(() => JsonReader.Parse(null), "no text");
            Assert.Throws<JsonException>(() => JsonReader.ParseObject("[1]"), "an array is no object");
        }

        // Bytes from outside: damaged texts are read or refused with JsonException, nothing else
        // (the runtime's own exceptions would mean a reading past an end or a bad cast).
        public static void DamagedTextsAreReadOrRefusedCleanly()
        {
            const string seed = "{\"a\": [1, -2.5e3, \"x\\u00e9\\ud83d\\ude00\", true, null, {\"b\": {}}], \"c\": \"\\\"\"}";
            const string alphabet = "{}[]:,\"\\-+.eE0123456789tfnu \ud800\udc00ab";
            var random = new Random(81);
            for (int round = 0; round < 5000; ++round)
            {
                var text = new StringBuilder(seed);
                for (int edits = random.Next(1, 4); edits > 0; --edits)
                {
                    int at = random.Next(text.Length + 1);
                    int kind = random.Next(3);
                    if (kind == 0 && at < text.Length)
                        text.Remove(at, 1);
                    else if (kind == 1)
                        text.Insert(at, alphabet[random.Next(alphabet.Length)]);
                    else if (at < text.Length)
                        text[at] = alphabet[random.Next(alphabet.Length)];
                }
                try
                {
                    JsonReader.Parse(text.ToString());
                }
                catch (JsonException e)
                {
                    Assert.True(e.Offset >= 0 && e.Offset <= text.Length, "an offset inside the text: " + e.Offset);
                }
            }
        }
    }
}
